/*
 * Provides the wand reading, catalog lookup and zero-line removal that line-entry screens share.
 * The lookup leaves the catalog area on the row found, while deleteZeroLines reports its change
 * through the globals oc and saveitemt, which lin_edit reads when the screen ends.
 */
#include "orders/line_entry/line_steps.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

// An item row with no units: text "2" in zord, nztu zero or missing.
bool zeroItemRow(rt::WorkArea& w)
{
    if (w.eof() || w.table().fieldIndex("zord") < 0 || textOf(w.value("zord")) != kItemRow)
        return false;
    // A table without nztu has no units to show, so its item rows count as zero rows.
    if (w.table().fieldIndex("nztu") < 0)
        return true;
    const Value units = w.value("nztu");
    return !units.isNumber() || units.number() == 0;
}

} // namespace

std::string readWand(char first, int length)
{
    // With length 10, nine keys are read after the lead character, then one more for Enter.
    std::string value(1, first);
    for (int i = 1; i < length; ++i)
        value += static_cast<char>(rt::ui().inkey(1.0));
    for (char& c : value)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    rt::ui().inkey(1.0); // the wand's closing Enter
    return value;
}

bool findCatalogKey(const std::string& key)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    if (!areas.used(core::kCatalogLinesArea))
        core::callProcedure("xxopen", {Value::numeric(core::kCatalogLinesArea, 0)});
    areas.select(core::kCatalogLinesArea);
    // The seek needs the x_id order, which is set while the catalog area is selected.
    core::setorderto("x_id");
    const bool found = areas.at(core::kCatalogLinesArea).seek(Value::character(key));
    areas.select(was);
    return found;
}

bool deleteZeroLines()
{
    // Any answer but 6 (Yes) returns before a line or a global is touched.
    if (core::messbox("_0220O1NJT") != 6)
        return false;
    core::setGlobal("oc", Value::numeric(1, 0));
    rt::WorkArea& w = selectWorkingLines();
    for (w.goTop(); !w.eof(); w.skip(1))
        if (zeroItemRow(w))
            w.setDeleted(true);
    w.flush();
    core::setGlobal("saveitemt", Value::logical(true));
    core::callProcedure("ordertotal");
    return true;
}

} // namespace kw::orders
