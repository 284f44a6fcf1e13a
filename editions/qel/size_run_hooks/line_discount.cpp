/*
 * Handles the discount keys of the size run and the totals and marks that go with them. F3 puts
 * the current row's discount into globals; F4 and F5 read those globals back, write them to one
 * row or to a block, recompute the unit price and the marks, and then run the core's recalculation
 * procedures. The working lines' record pointer is shared with those procedures, so it is put back
 * on the starting row before and after them.
 */
#include "editions/qel/size_run_hooks/line_discount.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/table/work_areas.h"

#include <cmath>
#include <vector>

namespace kw::editions::qel {

using rt::Value;

namespace {

// A global that does not hold a number counts as 0, which the callers treat as no discount set.
double numberOf(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() ? v.number() : 0.0;
}

// A base price of 19.99 less 15 percent is 16.9915, which becomes 16.99.
double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

// The gender is a number in this edition's table, a text in others.
bool same(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    if (a.isCharacter() && b.isCharacter())
        return core::trimmed(a.text()) == core::trimmed(b.text());
    return false;
}

void setMarks(rt::WorkArea& itt)
{
    const double program = numberOf("oxspdpcnt");
    // With an order discount of 15, a row at 15 gets an empty PT and PO false, a row at 10 gets
    // "^" and PO true. When the order discount is 0 no row counts as own, not even one whose
    // discount is 0.
    const bool own = program != 0 && fieldNumber(itt, "IDSC") == program;
    setField(itt, "PT", Value::character(own ? "" : "^"));
    setField(itt, "PO", Value::logical(!own));
}

} // namespace

void ivptpo() { setMarks(workingLines()); }

void fkeyidsc(int key)
{
    // While this global is 0 all three keys do nothing, without a message.
    if (numberOf("oxspdpcnt2") == 0)
        return;
    rt::WorkArea& itt = workingLines();
    if (fieldText(itt, "ZORD") != "2") {
        core::messbox("_SAP0Z9DTJ");
        return;
    }
    if (key == 3) {
        core::setGlobal("f3_idsc", fieldValue(itt, "IDSC"));
        core::setGlobal("f3_dtl_dcode", fieldValue(itt, "DTL_DCODE"));
        core::setGlobal("f3_dtl_dpcnt", fieldValue(itt, "DTL_DPCNT"));
        core::setGlobal("fkeyidsc", Value::logical(true));
        core::waitwin("_01V0GJ3GK");
        return;
    }
    if (key != 4 && key != 5)
        return;
    // F4 and F5 need an earlier F3, which sets this flag along with the copied values.
    if (!core::globalFlag("fkeyidsc")) {
        core::messbox("_SAP0Z9DT1");
        return;
    }
    // The flag stays up for the paste and the recalculation. The destructor of Done lowers it on
    // every way out, exceptions included, and swallows its own errors because throwing while
    // another exception unwinds would end the program.
    core::setGlobal("fkey45", Value::logical(true));
    struct Done {
        ~Done()
        {
            try {
                core::setGlobal("fkey45", Value::logical(false));
            } catch (...) {
            }
        }
    } done;

    const uint32_t start = itt.recno();
    const Value sex = fieldValue(itt, "ZSEX"), group = fieldValue(itt, "G_ID"), scale = fieldValue(itt, "Z_ID");
    core::setGlobal("zsex", sex);
    core::setGlobal("g_id", group);
    core::setGlobal("z_id", scale);
    // The record numbers are gathered before anything is written, so the writes cannot disturb the
    // scan. F5 takes the item rows that share gender, group and scale with the starting row.
    std::vector<uint32_t> scope;
    if (key == 4) {
        scope.push_back(start);
    } else {
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            if (fieldText(itt, "ZORD") == "2" && same(fieldValue(itt, "ZSEX"), sex) &&
                same(fieldValue(itt, "G_ID"), group) && same(fieldValue(itt, "Z_ID"), scale))
                scope.push_back(itt.recno());
    }
    const Value discount = core::globalValue("f3_idsc");
    // A copied discount that is not a number is still written to IDSC as it is, but the price is
    // then computed with 0 percent.
    const double percent = discount.isNumber() ? discount.number() : 0.0;
    for (uint32_t row : scope) {
        itt.go(row);
        setField(itt, "IDSC", discount);
        setField(itt, "DTL_DCODE", core::globalValue("f3_dtl_dcode"));
        setField(itt, "DTL_DPCNT", core::globalValue("f3_dtl_dpcnt"));
        setField(itt, "UPRICE", Value::numeric(cents(fieldNumber(itt, "BPRICE") * (100.0 - percent) / 100.0), 2));
        setMarks(itt);
    }
    itt.go(start);
    core::callProcedure("ivscanner", {Value::numeric(key == 4 ? 1 : 2, 0)});
    core::callProcedure("ivrowtp");
    core::callProcedure("ivsubtp");
    // The procedures above may leave another area or row current, so both are set again for
    // itemupdown.
    rt::workAreas().select(12);
    itt.go(start);
    core::callProcedure("itemupdown");
}

// Works on whichever area is selected, so the caller must select the lines first. One pass adds up
// NZTP of the group's "2" rows, a second writes the sum to its "7" rows: 10.00 and 5.50 give
// 15.50.
void ivgrptp()
{
    rt::WorkArea& lines = rt::workAreas().current();
    const std::string group = core::trimmed(core::globalText("group2"));
    const uint32_t start = lines.recno();
    double total = 0;
    for (lines.goTop(); !lines.eof(); lines.skip(1))
        if (fieldText(lines, "ZORD") == "2" && fieldText(lines, "GROUP2") == group)
            total += fieldNumber(lines, "NZTP");
    for (lines.goTop(); !lines.eof(); lines.skip(1))
        if (fieldText(lines, "ZORD") == "7" && fieldText(lines, "GROUP2") == group)
            setField(lines, "NZTP", Value::numeric(total, 2));
    // The starting position can lie past the last record, as in an empty table; going there is
    // then skipped.
    if (start >= 1 && start <= lines.table().recordCount())
        lines.go(start);
}

} // namespace kw::editions::qel
