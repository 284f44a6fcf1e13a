/*
 * Finds out which vendors have a library table on disk and sees that the active mark rests on one
 * of them. xxvendir walks the vendor table first to write vexist and remember the first row with
 * data, then again to look for the active row. Record number 0 stands for "none found" in both
 * walks.
 */
#include "core/startup/vendor_check.h"

#include "core/startup/startup_tables.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

namespace kw::core {

namespace {

constexpr int kExclamationBox = 48;

bool flag(rt::WorkArea& a, std::string_view field)
{
    const rt::Value v = a.value(field);
    return v.isLogical() && v.logical();
}

} // namespace

std::string vendorLibraryPath(const std::string& v_id, const std::string& vc_id)
{
    return "data\\" + vendorPart(VendorPlace{trimmed(v_id), vc_id, {}}) + "\\xxvenlib.dbf";
}

bool xxvendir()
{
    rt::WorkAreas& areas = rt::workAreas();
    openArea(kVendorArea);
    rt::WorkArea& ven = areas.at(kVendorArea);

    int withData = 0;
    uint32_t firstWithData = 0;
    for (ven.goTop(); !ven.eof(); ven.skip()) {
        const bool has =
            rt::resolveExisting(vendorLibraryPath(ven.value("v_id").text(), ven.value("vc_id").text())).has_value();
        ven.replace("vexist", rt::Value::logical(has));
        // The count goes up before the comparison, so the record number is kept for the first hit
        // alone.
        if (has && ++withData == 1)
            firstWithData = ven.recno();
    }
    if (withData == 0) {
        ven.goTop();
        ven.flush();
        rt::ui().messageBox(kNoVendorDataText, kExclamationBox, "Kwanta");
        return false;
    }

    uint32_t active = 0;
    for (ven.goTop(); !ven.eof(); ven.skip())
        if (flag(ven, "vactive")) {
            active = ven.recno();
            break;
        }
    // An active vendor without data loses the mark here and falls into the next step, which gives
    // it to the first vendor with data. That row exists, because a count of 0 has already
    // returned.
    if (active && !flag(ven, "vexist")) {
        ven.replace("vactive", rt::Value::logical(false));
        active = 0;
    }
    if (!active) {
        ven.go(firstWithData);
        ven.replace("vactive", rt::Value::logical(true));
        active = firstWithData;
    }
    ven.flush();
    // The walks moved the record pointer; vendorField reads the current row, so it has to end on
    // the active one.
    ven.go(active);
    return true;
}

} // namespace kw::core
