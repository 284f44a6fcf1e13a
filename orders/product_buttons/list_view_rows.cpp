/*
 * Searches the list-view definitions for a vendor and list name, and from that chooses the screen
 * that shows the list. The table is opened on demand and read record by record. listScreenFor
 * restores the selected work area; hasListViewRow alone does not.
 */
#include "orders/product_buttons/list_view_rows.h"

#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::orders {

namespace {

// A value that is not text compares as empty.
std::string upperTrimmed(const rt::Value& v) { return v.isCharacter() ? rt::upperAscii(rt::trimmed(v.text())) : std::string{}; }

} // namespace

bool hasListViewRow(const std::string& vendor, const std::string& name)
{
    rt::WorkAreas& areas = rt::workAreas();
    core::xxopen(core::kListViewArea);
    // When the table could not be opened the answer is false, which leads listScreenFor to the
    // older lists.
    if (!areas.used(core::kListViewArea))
        return false;
    rt::WorkArea& lvi = areas.at(core::kListViewArea);
    const std::string wantVendor = rt::upperAscii(rt::trimmed(vendor));
    const std::string wantName = rt::upperAscii(rt::trimmed(name));
    for (uint32_t r = 1; r <= lvi.reccount(); ++r) {
        lvi.go(r);
        if (lvi.deleted())
            continue;
        if (upperTrimmed(lvi.value("lv_app")) == "KWANTA" && upperTrimmed(lvi.value("lv_ven")) == wantVendor &&
            upperTrimmed(lvi.value("lv_lvname")) == wantName)
            return true;
    }
    return false;
}

ListScreen listScreenFor(const std::string& name)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    ListScreen screen = ListScreen::OlderLists;
    // The vendor's own definition is asked for first and so wins over one with an empty vendor.
    if (hasListViewRow(core::vendorText("v_id"), name))
        screen = ListScreen::TaggerForVendor;
    else if (hasListViewRow("", name))
        screen = ListScreen::TaggerForAll;
    areas.select(was);
    return screen;
}

} // namespace kw::orders
