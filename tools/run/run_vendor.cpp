/*
 * Picks one row for the wanted vendor, checks that its library exists, and only then passes its id
 * and company on for the run. Both errors are thrown before that last step, so a refused vendor is
 * never named.
 */
#include "tools/run/run_vendor.h"

#include "core/startup/vendor_check.h"
#include "core/tables/table_open.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

namespace kw::tools {

namespace {

std::string textOf(rt::WorkArea& ven, std::string_view field)
{
    const rt::Value v = ven.value(field);
    return v.isCharacter() ? core::trimmed(v.text()) : std::string();
}

} // namespace

void nameRunVendor(const std::string& v_id)
{
    const std::string wanted = rt::upperAscii(core::trimmed(v_id));
    core::xxopen(core::kVendorArea);
    rt::WorkArea& ven = rt::workAreas().at(core::kVendorArea);
    // Of several rows of the vendor (one per company) the active one, else the first.
    uint32_t row = 0;
    for (ven.goTop(); !ven.eof(); ven.skip()) {
        if (rt::upperAscii(textOf(ven, "v_id")) != wanted)
            continue;
        const rt::Value active = ven.value("vactive");
        // Row 0 means no match yet. With matches at rows 3 (not active) and 7 (active), row goes
        // from 3 to 7 and the scan ends; were 7 not active either, 3 would stay.
        if (!row || (active.isLogical() && active.logical()))
            row = ven.recno();
        if (active.isLogical() && active.logical())
            break;
    }
    if (!row)
        throw rt::RuntimeError(rt::err::FileNotFound, "There is no vendor " + v_id + " in the vendor table.");
    // The scan may have gone past the chosen row, so return to it before reading.
    ven.go(row);
    const std::string id = textOf(ven, "v_id"), company = textOf(ven, "vc_id");
    const std::string library = core::vendorLibraryPath(id, company);
    if (!rt::resolveExisting(library))
        throw rt::RuntimeError(rt::err::FileNotFound,
                               "Vendor " + id + " has no data on this computer (" + library + " does not exist).");
    core::nameVendorForRun(id, company);
}

} // namespace kw::tools
