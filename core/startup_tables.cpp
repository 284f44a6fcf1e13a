/*
 * Opens tables by work-area number and reads the active vendor's fields. openArea goes from the
 * number to a dictionary row, from there to a path, and opens the file under the row's alias. For
 * tables other than the vendor table the path depends on vendorPlace, which reads area 1 and may
 * open it through openArea in turn. vendorField, vendorText and vendorPlace therefore need no
 * opening beforehand.
 */
#include "core/startup_tables.h"

#include "core/control_update.h"
#include "core/startup_runtime.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::core {

namespace {

constexpr const char* kDictionaryPath = "CONTROL\\xxdbases.dbf";

std::string nativeOf(const std::string& path)
{
    const auto native = rt::resolveExisting(path);
    if (!native)
        throw rt::RuntimeError(rt::err::FileNotFound, "File '" + path + "' does not exist.");
    return *native;
}

// These areas are opened shared, other numbers exclusive.
bool sharedArea(int wa)
{
    return wa == 1 || wa == 22 || wa == 40 || wa == 723 || wa == 343;
}

void openDictionary()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kStartDictionaryArea))
        areas.open(kStartDictionaryArea, nativeOf(kDictionaryPath), "db1", {rt::OpenMode::Shared});
}

// Puts the vendor table on the first active row, else on its first row.
void positionOnActiveVendor(rt::WorkArea& ven)
{
    ven.goTop();
    while (!ven.eof()) {
        const rt::Value a = ven.value("vactive");
        if (a.isLogical() && a.logical())
            return;
        ven.skip();
    }
    // No row is active: back from the end to the first row, so that field reads find a row if the
    // table has one.
    ven.goTop();
}

} // namespace

void openArea(int workArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    // An open area returns before the update check, so a pending update is looked for only when a
    // table has to be opened.
    if (areas.used(workArea)) {
        areas.select(workArea);
        return;
    }
    // The update moves files in the control folder, so the tables open from there are closed
    // first. That can close the dictionary too, which is why openDictionary comes after it.
    applyPendingControlUpdate([&areas] {
        if (const auto control = rt::resolveExisting(kControlFolder))
            areas.closeFolder(*control);
    });
    openDictionary();
    if (workArea == kStartDictionaryArea) {
        areas.select(workArea);
        return;
    }
    rt::WorkArea& db1 = areas.at(kStartDictionaryArea);
    std::string alias, db;
    // Stays -1 when no row matches; a matching row with a negative dl ends in the same error.
    int dl = -1;
    for (db1.goTop(); !db1.eof(); db1.skip()) {
        if (static_cast<int>(db1.value("wa").number()) == workArea) {
            alias = trimmed(db1.value("al").text());
            db = trimmed(db1.value("db").text());
            dl = static_cast<int>(db1.value("dl").number());
            break;
        }
    }
    if (dl < 0)
        throw rt::RuntimeError(rt::err::FileNotFound,
                               "Work area " + std::to_string(workArea) + " has no table in the dictionary.");
    // The vendor table gets an empty place: vendorPlace would read area 1, which is not open yet,
    // and so call openArea for it again without end.
    const VendorPlace place = workArea == kStartVendorArea ? VendorPlace{} : vendorPlace();
    const std::string path = xxdbpath(dl, db, place) + ".dbf";
    rt::AreaOpenOptions opt;
    opt.mode = sharedArea(workArea) ? rt::OpenMode::Shared : rt::OpenMode::Exclusive;
    rt::WorkArea& a = areas.open(workArea, nativeOf(path), alias, opt);
    if (workArea == kStartVendorArea)
        positionOnActiveVendor(a);
    areas.select(workArea);
}

rt::Value vendorField(std::string_view field)
{
    rt::WorkAreas& areas = rt::workAreas();
    // openArea selects area 1, so the caller's selection is remembered and put back.
    const int was = areas.selected();
    if (!areas.used(kStartVendorArea)) {
        openArea(kStartVendorArea);
        areas.select(was);
    }
    return areas.at(kStartVendorArea).value(field);
}

std::string vendorText(std::string_view field)
{
    const rt::Value v = vendorField(field);
    return v.isCharacter() ? trimmed(v.text()) : std::string{};
}

VendorPlace vendorPlace()
{
    return VendorPlace{vendorText("v_id"), vendorText("vc_id"), vendorText("vrep_box")};
}

std::string vc_id_path() { return "data\\" + vendorPart(vendorPlace()); }

} // namespace kw::core
