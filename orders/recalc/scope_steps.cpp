/*
 * Recalculates units, prices and discounts of the working lines after a change. The rows each step
 * reads and writes come from scope clauses held in globals: scanner for the changed rows, forexp1
 * to forexp4 for subtotals. Control runs from units to prices: ivrowtu ends in ivrowtp, and
 * ivsubtu ends in ivsubtp. Vendor hooks can add to a step or replace it, and since hooks and scans
 * may move the record pointer or select another area, the steps select the working lines again and
 * restore the row where a later step depends on it.
 */
#include "orders/recalc/scope_steps.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_common.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"

#include <cmath>
#include <functional>
#include <string>

namespace kw::orders {

using rt::Value;

namespace {

// The scope a global clause holds; a clause that is not text counts as
// none (no rows), never as every row.
rt::ScanScope scopeOf(const char* global)
{
    const Value clause = core::globalValue(global);
    // An empty clause is treated like one that is not text, and the condition .F. then matches no
    // row.
    if (!clause.isCharacter() || textOf(clause).empty())
        return rt::ScanScope::all(rt::BoundExpr(".F."));
    return rt::scanScope(clause.text());
}

// Returning true keeps the scan going. This form is for bodies that read related tables or run
// hooks, since the related rows follow each row.
void eachRow(rt::WorkArea& itt, const char* clause, const std::function<void()>& fn)
{
    rt::scanRows(itt, scopeOf(clause), [&] {
        fn();
        return true;
    });
}

// The same for a body that reads and writes the working lines' own fields
// only: the related rows need not follow each row.
void eachOwnRow(rt::WorkArea& itt, const char* clause, const std::function<void()>& fn)
{
    rt::scanOwnRows(itt, scopeOf(clause), [&] {
        fn();
        return true;
    });
}

// Values that are not numbers add 0, and an empty scope gives 0.
double sumOf(rt::WorkArea& itt, const char* clause, int field)
{
    double sum = 0;
    eachOwnRow(itt, clause, [&] {
        const Value v = itt.value(field);
        sum += v.isNumber() ? v.number() : 0;
    });
    return sum;
}

// Each row in the scope receives the same value; with an empty scope nothing is written.
void putInto(rt::WorkArea& itt, const char* clause, int field, const Value& v)
{
    eachOwnRow(itt, clause, [&] { itt.replace(field, v); });
}

// Fractions are cut off, so 12.7 gives 12. Missing, zero and negative values give 0, which is no
// row number because rows start at 1.
uint32_t wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() && v.number() > 0 ? static_cast<uint32_t>(v.number()) : 0;
}

// To the row the change started from, when it is one.
rt::WorkArea& toStartRow()
{
    rt::WorkArea& itt = selectWorkingLines();
    const uint32_t row = wholeGlobal("zrecno");
    // A number outside the table leaves the record pointer where it is.
    if (row >= 1 && row <= itt.reccount())
        itt.go(row);
    return itt;
}

void loadKeys(rt::WorkArea& itt, std::initializer_list<const char*> fields)
{
    // A field the table lacks is skipped, and its global keeps the value it had.
    for (const char* f : fields)
        if (itt.table().fieldIndex(f) >= 0)
            core::setGlobal(f, itt.value(f));
}

// The hook with the column on row zrecno, its keys loaded first.
void columnHook(const char* hook, int column, std::initializer_list<const char*> keys)
{
    const std::string answer = core::ven_lib(hook);
    // Without a hook answer the record pointer is not moved and no keys are loaded.
    if (answer.empty())
        return;
    loadKeys(toStartRow(), keys);
    std::vector<Value> args{Value::numeric(column, 0)};
    core::runHookAnswer(answer, args);
    // The hook may leave another area selected.
    selectWorkingLines();
}

bool edition(std::initializer_list<const char*> codes)
{
    const std::string ed = core::vendorText("vp_id");
    for (const char* c : codes)
        if (ed == c)
            return true;
    return false;
}

// Any text in do_addgnd turns on the second subtotal, from the rows of forexp3 into those of
// forexp4.
bool genderRows() { return !textOf(core::globalValue("do_addgnd")).empty(); }

// The multiplier of the row's units: cnounits of the table vali_unit names,
// as its relations leave it; 0, or no such table, counts as 1.
double unitMultiplier(const std::string& table)
{
    if (table.empty())
        return 1;
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(table);
    rt::WorkArea* w = n ? areas.find(n) : nullptr;
    if (!w || w->eof() || w->table().fieldIndex("cnounits") < 0)
        return 1;
    const Value v = w->value("cnounits");
    return v.isNumber() && v.number() != 0 ? v.number() : 1;
}

std::string vendorTextField(const char* field)
{
    // The field is looked up first because not every vendor table need have it; an empty result
    // then means no unit table.
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return {};
    return core::vendorText(field);
}

} // namespace

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double toCents(double amount) { return rt::fn::roundHalfAway(amount, 2); }

void ivscanner(int scope)
{
    // The two empty entries keep the index equal to the scope number, so scope 3 takes forexp7 and
    // scope 4 takes forexp8. Any scope outside 0 to 6 leaves scanner unchanged.
    static constexpr const char* clauses[] = {nullptr,   nullptr,    "forexp1", "forexp7",
                                              "forexp8", "forexp11", "forexp12"};
    if (scope == 0)
        core::setGlobal("scanner", Value::character("ALL"));
    else if (scope == 1)
        core::setGlobal("scanner", Value::character("NEXT 1"));
    else if (scope >= 2 && scope <= 6)
        core::setGlobal("scanner", core::globalValue(clauses[scope]));
}

// Adds up one size column over the rows of forexp1 and writes the total, cut to a whole number, as
// text into the rows of forexp2. The hooks follow, since they may read that total, and each starts
// from row zrecno with its own keys loaded.
void ivcoltu(int column, bool skipGroupHook)
{
    rt::WorkArea& itt = selectWorkingLines();
    const int cell = itt.fieldIndex(sizeCell(column));
    double sum = 0;
    eachOwnRow(itt, "forexp1", [&] { sum += cellQuantity(itt.value(cell)); });
    const long long whole = static_cast<long long>(std::trunc(sum));
    putInto(itt, "forexp2", cell, Value::character(std::to_string(whole)));
    if (!skipGroupHook)
        columnHook("ivgsztu", column, {"group2"});
    columnHook("ivpcttu", column, {});
    columnHook("ivssztu", column, {"sptcode"});
    columnHook("ivRsmztu", column, {"range", "sellkey", "modcode"});
    selectWorkingLines();
}

void ivrowtu()
{
    rt::WorkArea& itt = selectWorkingLines();
    // The scan below moves the record pointer. The end-of-file state is noted separately because
    // the record number there does not name an existing row.
    const uint32_t noted = itt.recno();
    const bool wasEof = itt.eof();
    const std::string unitTable = vendorTextField("vali_unit");
    const bool spread = core::globalFlag("glsizescalespreadfieldsexist") && itt.table().fieldIndex("scl_status") >= 0 &&
                        itt.table().fieldIndex("scl_units") >= 0;
    const int units = itt.fieldIndex("nztu");
    // The scan must let related rows follow, because unitMultiplier reads the unit table at the
    // record its relation points to.
    eachRow(itt, "scanner", [&] {
        const int sizes = sizesOfRow(itt);
        double sum = 0;
        for (int i = 1; i <= sizes; ++i)
            sum += cellQuantity(itt.value(sizeCell(i)));
        sum *= unitMultiplier(unitTable);
        // The multiplier is applied before the fraction is cut: 5 pieces times 1.5 give 7.5 and
        // are stored as 7.
        const double whole = std::trunc(sum);
        itt.replace(units, Value::numeric(whole, 0));
        if (spread) {
            const Value target = itt.value("scl_units");
            // A target of zero or empty text counts as not given, and scl_status then keeps its
            // value.
            const bool given = target.isNumber() ? target.number() != 0 : !textOf(target).empty();
            if (given) {
                const double t = target.isNumber() ? target.number() : std::atof(textOf(target).c_str());
                // The sign is seen from the target: a target of 12 gives ">" for 10 units, "=" for
                // 12 and "<" for 15.
                itt.replace("scl_status", Value::character(t == whole ? "=" : t > whole ? ">" : "<"));
            }
        }
    });
    // ivrowtp scans with the same scanner clause, and a clause such as NEXT 1 counts from the
    // current row. Without this step it would price a different row.
    rt::WorkArea& back = selectWorkingLines();
    if (wasEof)
        back.goEof();
    else if (noted <= back.reccount())
        back.go(noted);
    // The hook runs after the units are stored and before they are priced, so changes it makes to
    // the units enter the price.
    core::runVendorHook("add_unit");
    ivrowtp();
}

void ivrowtp()
{
    selectWorkingLines();
    // A row_tp hook that reports true has done the pricing itself, and rowPrices is skipped.
    if (core::runVendorHook("row_tp")) {
        selectWorkingLines();
        return;
    }
    rowPrices();
}

// Multiplies units by unit price for each row in scanner and stores the amount in cents precision.
// Units or prices that are not numbers count as 0.
void rowPrices()
{
    rt::WorkArea& itt = selectWorkingLines();
    const std::string upcharge = core::ven_lib("siz_upchrg");
    const int units = itt.fieldIndex("nztu");
    const int unitPrice = itt.fieldIndex("uprice");
    const int price = itt.fieldIndex("nztp");
    eachRow(itt, "scanner", [&] {
        const Value u = itt.value(units);
        const Value p = itt.value(unitPrice);
        // The amount goes to the upcharge hook with four decimals and is rounded only when stored:
        // 3 units at 2.125 pass as 6.375 and end as 6.38. The hook returns its result by changing
        // args[0].
        std::vector<Value> args{Value::numeric((u.isNumber() ? u.number() : 0) * (p.isNumber() ? p.number() : 0), 4)};
        if (!upcharge.empty()) {
            // The hook may move the record pointer or select another area, so the row is noted and
            // restored; otherwise the price could land on a different line.
            const uint32_t row = itt.recno();
            core::runHookAnswer(upcharge, args);
            rt::WorkArea& back = selectWorkingLines();
            back.go(row);
        }
        const double amount = args[0].isNumber() ? args[0].number() : 0;
        workingLines().replace(price, Value::numeric(toCents(amount), 2));
    });
    selectWorkingLines();
}

// Unit subtotals are written before the hooks run, and the order totals come after the hooks.
// Prices follow last through ivsubtp, which gets the same skipOrderTotals, so both order totals
// are either run or left out.
void ivsubtu(bool skipOrderTotals, bool skipGroupLoad)
{
    rt::WorkArea& itt = selectWorkingLines();
    const int units = itt.fieldIndex("nztu");
    putInto(itt, "forexp2", units, Value::numeric(std::trunc(sumOf(itt, "forexp1", units)), 0));
    if (genderRows())
        putInto(itt, "forexp4", units, Value::numeric(std::trunc(sumOf(itt, "forexp3", units)), 0));
    const std::string group = core::ven_lib("ivgrptu");
    if (!group.empty()) {
        // When the load is skipped, the hook sees group2 as the caller left it, and the record
        // pointer is not moved to the start row.
        if (!skipGroupLoad)
            loadKeys(toStartRow(), {"group2"});
        std::vector<Value> none;
        core::runHookAnswer(group, none);
    }
    const std::string special = core::ven_lib("ivspttu");
    if (!special.empty()) {
        loadKeys(toStartRow(), {"sptcode"});
        std::vector<Value> none;
        core::runHookAnswer(special, none);
    }
    selectWorkingLines();
    if (!skipOrderTotals)
        core::callProcedure("ivtottu");
    ivsubtp(skipOrderTotals);
}

// Prices are summed as stored and rounded once at the end, which removes the binary remainder of
// the addition. As in ivsubtu, the subtotal rows must be written before the order total is called.
void ivsubtp(bool skipOrderTotals)
{
    rt::WorkArea& itt = selectWorkingLines();
    const int price = itt.fieldIndex("nztp");
    putInto(itt, "forexp2", price, Value::numeric(toCents(sumOf(itt, "forexp1", price)), 2));
    // The second price is totalled only for these two editions, and only when the table has the
    // field.
    if (edition({"QOZ", "QEL"}) && itt.table().fieldIndex("nzwp") >= 0) {
        const int second = itt.fieldIndex("nzwp");
        putInto(itt, "forexp2", second, Value::numeric(toCents(sumOf(itt, "forexp1", second)), 2));
    }
    if (genderRows())
        putInto(itt, "forexp4", price, Value::numeric(toCents(sumOf(itt, "forexp3", price)), 2));
    if (!skipOrderTotals)
        core::callProcedure("ivtottp");
    selectWorkingLines();
}

void ivuprice()
{
    selectWorkingLines();
    core::runVendorHook("itt_uprice");
    selectWorkingLines();
}

// A hook that reports true replaces the whole calculation, and the two globals are then left to
// it. Otherwise a total of 200 at 15 percent gives a discount of 30.00 and a remainder of 170.00;
// a percentage that is not a number counts as 0.
void ivdiscount(const Value& total)
{
    std::vector<Value> args{total};
    if (core::runVendorHook("hdr_discnt", args))
        return;
    const double amount = total.isNumber() ? total.number() : 0;
    const Value percent = core::globalValue("oxdpercnt");
    const double discount = toCents(amount * (percent.isNumber() ? percent.number() : 0) / 100);
    core::setGlobal("odiscamnt", Value::numeric(discount, 2));
    core::setGlobal("o_priced", Value::numeric(toCents(amount - discount), 2));
}

// Splits the units of each row in scanner over five sizes according to a run found by the row's pt
// value, then brings column totals, prices and subtotals up to date.
void ivzruns()
{
    rt::WorkArea& itt = selectWorkingLines();
    loadKeys(itt, {"g_id", "z_id", "zsex"});
    rt::Globals& g = core::programRuntime().globals;
    // If the scan visits no row, the current row remains the one returned to.
    uint32_t last = itt.recno();
    eachRow(itt, "scanner", [&] {
        last = itt.recno();
        {
            // lcrun is passed by name, so it must exist as a private variable during the call. The
            // frame ends with this block, before the cells are written.
            const rt::FrameGuard frame(g, "IVZRUNS");
            g.setPrivate("lcrun", itt.value("pt"));
            core::callProcedure("findxxline", {Value::character("_QXT0NIZ10"), Value::character("m.lcrun"),
                                               Value::numeric(0, 0), Value::numeric(1, 0)});
        }
        rt::WorkArea& lines = selectWorkingLines();
        // The lookup may have moved the pointer, and the cells must go to the row being scanned.
        lines.go(last);
        const Value pointer = core::globalValue("xxzr");
        // A pointer that is not a number or is below 1 falls back to the first run.
        const int run = pointer.isNumber() && pointer.number() >= 1 ? static_cast<int>(pointer.number()) : 1;
        const double units = lines.value("nztu").number();
        std::vector<std::pair<int, Value>> cells;
        for (int i = 1; i <= 5; ++i) {
            Value share;
            try {
                // Size i is read from column i + 1 of the run. An element outside the array raises
                // an error, which counts here as a share of 0.
                share = g.element("xxzruns", run, i + 1);
            } catch (const rt::RuntimeError&) {
                share = Value::numeric(0, 0);
            }
            // Shares are per dozen: a share of 2 with 18 units gives 3, stored as " 3". A result
            // of 0 is stored as a blank. Each size is rounded by itself, so the five cells need
            // not add up to the row's units.
            const double q = rt::fn::roundHalfAway((share.isNumber() ? share.number() : 0) / 12 * units, 0);
            cells.emplace_back(
                lines.fieldIndex(sizeCell(i)),
                Value::character(q == 0 ? std::string(" ") : " " + std::to_string(static_cast<long long>(q))));
        }
        lines.replace(cells);
    });
    // ivcoltu scans and runs hooks, so the row is set again before each column.
    for (int j = 1; j <= 5; ++j) {
        selectWorkingLines().go(last);
        ivcoltu(j);
    }
    // The row's units were the input of the split and stay as they are, so only prices and
    // subtotals are recalculated. The pointer goes back first because ivrowtp may scan from the
    // current row.
    selectWorkingLines().go(last);
    ivrowtp();
    ivsubtp();
}

} // namespace kw::orders
