/*
 * Fills the working table from the current order's saved lines and reprices its rows. itemtmake
 * copies the lines field by field; for an open order it then runs the base prices, the
 * availability procedures and the totals, and writes the result back through itemtsave. itemtclass
 * and itemtbp change prices on the rows already loaded, with differences between editions coming
 * from hooks and from the edition's id. Functions that walk the rows select the working table
 * first, because hooks and named procedures may leave another one selected.
 */
#include "orders/working_lines/line_load.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"

namespace kw::orders {

using rt::Value;

namespace {

// A vendor area that is not open, a field the table lacks and a value that is not logical all
// count as switched off.
bool vendorFlag(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return false;
    const Value v = core::vendorField(field);
    return v.isLogical() && v.logical();
}

std::string edition() { return core::vendorText("vp_id"); }

// A value that is no date is shown as day 0, so the title can still be put together.
std::string shortDate(const Value& v)
{
    if (!v.isDate() && !v.isDateTime())
        return rt::dateText(0, rt::settings());
    return rt::dateText(v.julianDay(), rt::settings());
}

// Each row of the table, its filter and deleted rows aside.
template <typename Fn>
void eachRow(rt::WorkArea& w, Fn fn)
{
    // The callback may change fields but must leave the cursor on its row, since skip goes on from
    // wherever it stands.
    for (w.goTop(); !w.eof(); w.skip(1))
        fn();
}

} // namespace

void itemtzap()
{
    rt::WorkArea& itt = selectWorkingLines();
    itt.zap();
}

void itemtfrost() { core::runVendorHook("itt_frost"); }

void itemtmake()
{
    // Has to come first: a save broken off late leaves some or all of the order's lines under the
    // save key, where the scan below would not find them.
    recoverLineSave();
    rt::WorkArea& itt = selectWorkingLines();
    itt.zap();
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kOrderLinesArea))
        core::openRequiredTable(core::kOrderLinesArea);
    rt::WorkArea& dtl = areas.at(core::kOrderLinesArea);
    const Value order = core::globalValue("o_id");
    // The lines travel by field name; each field's place in both tables is
    // found once.
    std::vector<std::pair<int, int>> fields;
    for (int i = 0; i < dtl.table().fieldCount(); ++i) {
        // A field that only one of the two tables has is left out.
        const int to = itt.table().fieldIndex(dtl.table().fieldDef(i).name);
        if (to >= 0)
            fields.emplace_back(i, to);
    }
    rt::scanRows(dtl, rt::ScanScope::all(rt::BoundExpr::equals("o_id", order)), [&] {
        // Saving marks the old lines deleted and leaves them in the table under the same key, so
        // they must be passed over here.
        if (dtl.deleted())
            return true;
        std::vector<std::pair<int, Value>> row;
        row.reserve(fields.size());
        for (const auto& [from, to] : fields)
            row.emplace_back(to, dtl.value(from));
        itt.appendBlank();
        itt.replace(row);
        return true;
    });
    areas.select(core::kWorkingLinesArea);
    itemtfrost();
    // The save comes last, so that it stores the prices and marks the steps before it have set. An
    // order that is not open keeps its lines as they were loaded.
    if (core::globalFlag("o_notsent")) {
        itemtbp(true);
        core::callProcedure("avrecords");
        core::callProcedure("avitemt", {Value::logical(false)});
        core::runVendorHook("qty_xavl");
        itemttotal();
        itemtsave(false, true, true);
        core::clearWait();
    }
    // The rows now match the saved lines, so nothing waits to be saved.
    core::setGlobal("saveitemt", Value::logical(false));
    areas.select(core::kWorkingLinesArea);
}

void itemttotal()
{
    // The scope is set first, then unit prices, then row prices; keep this order.
    selectWorkingLines();
    core::callProcedure("ivscanner", {Value::numeric(0, 0)});
    core::callProcedure("ivuprice");
    core::callProcedure("ivrowtp");
}

void itemtclass()
{
    rt::WorkArea& itt = selectWorkingLines();
    const std::string ed = edition();
    // This edition only runs the base prices again: no question is asked and oc keeps its value.
    if (ed == "QOB") {
        itemtbp(true);
        return;
    }
    const int po = itt.fieldIndex("po");
    int overrides = 0;
    eachRow(itt, [&] {
        const Value v = itt.value(po);
        if (v.isLogical() && v.logical())
            ++overrides;
    });
    // Without rows priced on their own no question comes up and oc is 2. With 3 such rows, a Yes
    // (6) gives oc 1 and leaves those 3 untouched; any other answer gives 2, and they take the
    // class like the rest.
    int oc = 2;
    if (overrides > 0)
        oc = core::messbox("_01V0P0V6E", Value::numeric(overrides, 0)) == 6 ? 1 : 2;
    core::setGlobal("oc", Value::numeric(oc, 0));
    const bool keep = oc == 1;
    const Value classNumber = core::globalValue("onclassno");
    const Value priceCode = core::globalValue("oxpcode");
    eachRow(itt, [&] {
        const Value own = itt.value(po);
        const bool overridden = own.isLogical() && own.logical();
        // These two editions carry the class as a code in pcode, the others as a number in px.
        // Either way pt and po are cleared only when own prices are not kept.
        if (ed == "QOJ" || ed == "QYM") {
            if (keep && overridden)
                return;
            itt.replace("pcode", priceCode);
            if (!keep) {
                itt.replace("pt", Value::character(""));
                itt.replace(po, Value::logical(false));
            }
        } else {
            if (keep && overridden)
                return;
            itt.replace("px", classNumber.isNumber() ? classNumber : Value::numeric(0, 0));
            if (!keep) {
                itt.replace("pt", Value::character(""));
                itt.replace(po, Value::logical(false));
            }
        }
    });
    // Follows the loop so that the hook finds the new pcode on every row it was written to.
    if (ed == "QOJ" || ed == "QYM")
        itemtbp(true);
}

std::string itemttitle()
{
    // The hook hands its title back through the argument; its return value only tells that it
    // answered. A title that is not text becomes empty.
    std::vector<Value> args{Value::character("")};
    if (core::runVendorHook("itt_title", args))
        return args[0].isCharacter() ? args[0].text() : std::string();
    std::string title = textOf(core::globalValue("nxname"));
    if (vendorFlag("VNSHIPTO")) {
        const std::string shipTo = textOf(core::globalValue("nsname"));
        if (!shipTo.empty())
            title = shipTo;
    }
    if (vendorFlag("VHDRDT_ITT"))
        title += " - " + textOf(core::globalValue("oxnumber")) + " - " + shortDate(core::globalValue("oxodate")) +
                 " - " + shortDate(core::globalValue("oxsdate"));
    else
        title += " - Size Runs";
    return title;
}

void itemupdown()
{
    const Value grid = core::globalValue("osizerun");
    // The global may still refer to a grid that is gone, so it is called only while alive.
    if (grid.isObject() && grid.objectRef() && grid.objectRef()->alive()) {
        std::vector<Value> none;
        grid.objectRef()->call("refresh", none);
        return;
    }
    rt::keyboard().type("{UPARROW}{DNARROW}");
}

void itemtbp(bool countMissing)
{
    if (!core::globalFlag("o_notsent"))
        return;
    const std::string hook = core::ven_lib("itt_bp");
    if (hook.empty())
        return;
    core::waitwin("_01V0J9TK6");
    rt::WorkArea& itt = selectWorkingLines();
    // Keeps the hook and the loop below to the item rows. It must come off on every way out, hence
    // the catch, or later walks would miss the frame rows.
    itt.pushFilter(rt::BoundExpr("zord='2'"));
    try {
        std::vector<Value> args{Value::logical(countMissing)};
        core::runHookAnswer(hook, args);
        // Selected afresh, because the hook may have left another table selected.
        rt::WorkArea& lines = selectWorkingLines();
        const int base = lines.fieldIndex("bprice");
        eachRow(lines, [&] {
            const Value v = lines.value(base);
            if (v.isNumber() && v.number() == -1)
                lines.replace(base, Value::numeric(0, 2));
        });
    } catch (...) {
        workingLines().popFilter();
        throw;
    }
    workingLines().popFilter();
}

} // namespace kw::orders
