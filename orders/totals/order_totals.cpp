/*
 * Adds up the working lines of an order and keeps the result in two places, the o_ globals and the
 * total rows at the end of the lines. ordertotal() fills the globals, itt_add9() appends the total
 * rows, and ivtottu() and ivtottp() sum again and write into rows that already exist. Rows are
 * told apart by the first character of zord: '2' is summed, while '9' and 'B' to 'E' are totals.
 * Edition hooks run between the steps, so the working lines are selected again after each one, and
 * globals a hook may have changed are read afresh.
 */
#include "orders/totals/order_totals.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/recalc/scope_steps.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"

#include <cctype>
#include <cmath>
#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

// An empty or non-character zord matches no kind.
bool isKind(rt::WorkArea& itt, int kindField, char kind)
{
    const Value v = itt.value(kindField);
    return v.isCharacter() && !v.text().empty() && v.text()[0] == kind;
}

// Every visible row of itt, in the order in force. The bodies read and
// write the working lines' own fields only, so the related rows need not
// follow each row.
void eachRow(rt::WorkArea& itt, const std::function<void()>& fn)
{
    rt::scanOwnRows(itt, [&] {
        fn();
        return true;
    });
}

// A value that is not a number counts as 0, so it cannot upset a sum.
double number(const Value& v) { return v.isNumber() ? v.number() : 0; }

// A vendor table that is not open, or lacks the field, gives an empty value. The text and flag
// forms below then answer with empty text and false, so optional vendor fields need no test by the
// caller.
Value vendorValue(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return Value();
    return core::vendorField(field);
}
std::string vendorText(const char* field) { return textOf(vendorValue(field)); }
bool vendorFlag(const char* field)
{
    const Value v = vendorValue(field);
    return v.isLogical() && v.logical();
}

std::string edition() { return core::vendorText("vp_id"); }
bool editionIn(std::initializer_list<const char*> codes)
{
    const std::string ed = edition();
    for (const char* c : codes)
        if (ed == c)
            return true;
    return false;
}

// A hook may leave another area selected, hence the selection afterwards. References taken before
// it are fetched again by callers that go on using the rows.
void hook(const char* name, std::vector<Value> args = {})
{
    core::runVendorHook(name, args);
    selectWorkingLines();
}

std::string percentText()
{
    return textOf(Value::character(rt::strText(number(core::globalValue("oxdpercnt")), 6, 2))) + "%";
}

// The new row stays the current one, and itt_add9() relies on that when it writes further fields
// right after the call.
void appendTotal(rt::WorkArea& itt, const char* names, const char* kind, const char* mark, const std::string& caption)
{
    itt.appendBlank();
    itt.replace({{itt.fieldIndex("gnames"), Value::character(names)},
                 {itt.fieldIndex("zsex"), totalGender(itt)},
                 {itt.fieldIndex("zord"), Value::character(kind)},
                 {itt.fieldIndex("itt_scode"), Value::character(caption)},
                 {itt.fieldIndex("pt"), Value::character(mark)}});
}

// The "9" rows through the clause forexp6; other kinds by their zord.
void putIntoKind(rt::WorkArea& itt, char kind, int field, const Value& v)
{
    const int zord = itt.fieldIndex("zord");
    eachRow(itt, [&] {
        if (isKind(itt, zord, kind))
            itt.replace(field, v);
    });
}

void putIntoTotalRows(rt::WorkArea& itt, int field, const Value& v)
{
    // A filled forexp6 replaces the default condition altogether, so it decides which rows receive
    // the order's units and price.
    const Value clause = core::globalValue("forexp6");
    const rt::ScanScope scope =
        clause.isCharacter() && !textOf(clause).empty() ? rt::scanScope(clause.text()) : rt::ScanScope::all("zord='9'");
    rt::scanRows(itt, scope, [&] {
        itt.replace(field, v);
        return true;
    });
}

} // namespace

// Editions with a fixed wording are answered first, and only the others reach the lookup at the
// end. The order matters for an empty code: it gives "Discount" there, but not in the editions
// named above it.
std::string discountCaption()
{
    const std::string ed = edition();
    const std::string code = textOf(core::globalValue("oxdcode"));
    if (editionIn({"QEL", "QAW", "QEF", "QIJ", "QUL", "QEV", "QIB", "QAN", "QUT", "QAF", "QAR", "QOK", "QAV"}))
        return "ORDER DISCOUNT";
    if (editionIn({"QIH", "QEW"}))
        return "DISCOUNT";
    if (editionIn({"QIN", "QUD"}))
        return textOf(core::callProcedure(
            "findcodnm2", {Value::character("xxdiscnts"), core::globalValue("oxdcode"), Value::numeric(3, 0)}));
    if (ed == "QUV")
        return "Overall Order Discount";
    if (ed == "QIW")
        return "Order Discount";
    // "PROPOSED" needs a code that is filled and differs from oxorigdcod; an empty code keeps the
    // plain caption.
    if (ed == "QOR")
        return !code.empty() && code != textOf(core::globalValue("oxorigdcod")) ? "PROPOSED DISCOUNT"
                                                                                : "ORDER DISCOUNT";
    if (code.empty())
        return "Discount";
    // Column 4 of the vendor's discount list is used when vdsc_col holds no number. The code is
    // passed as the name of its variable, not as its value.
    const Value column = vendorValue("vdsc_col");
    return textOf(
        core::callProcedure("findcodnam", {Value::character(vendorText("vdsc_arr")), Value::character("m.oxdcode"),
                                           Value::numeric(column.isNumber() ? column.number() : 4, 0)}));
}

void ordertotal()
{
    rt::WorkArea& itt = selectWorkingLines();
    const int zord = itt.fieldIndex("zord");
    const int units = itt.fieldIndex("nztu");
    const int price = itt.fieldIndex("nztp");
    long long lines = 0;
    double unitSum = 0;
    long long cents = 0;
    eachRow(itt, [&] {
        if (itt.deleted() || !isKind(itt, zord, '2'))
            return;
        ++lines;
        unitSum += number(itt.value(units));
        // Each price is rounded to the cent and added as a whole number, so binary fractions
        // cannot build up: three lines of 19.99 add 1999 each, and 5997 becomes 59.97.
        cents += std::llround(toCents(number(itt.value(price))) * 100);
    });
    core::setGlobal("o_nolines", Value::numeric(static_cast<double>(lines), 0));
    // Part units are cut off, not rounded: a sum of 10.75 is stored as 10.
    core::setGlobal("o_nounits", Value::numeric(std::trunc(unitSum), 0));
    core::setGlobal("o_price", Value::numeric(static_cast<double>(cents) / 100, 2));
    hook("rsv_total");
    hook("inc_total");
    // o_price is read back from the global, not taken from the sum above, so a change made by the
    // two hooks before it enters the discount.
    ivdiscount(core::globalValue("o_price"));
    for (const char* name : {"emb_total", "cfc_total", "tcd_total", "spc_total"})
        hook(name);
}

// Appends rows in the order 9, B, C, D, E, with gnames rising from 1 to 5. B and C need a
// discount, D and E the vendor's class settings, so either pair may be missing. Of the prices only
// B's is written here; ivtottp() fills in the others.
void itt_add9()
{
    rt::WorkArea& itt = selectWorkingLines();
    appendTotal(itt, "1", "9", "^", vendorText("vtotname"));
    hook("itt_add9");
    const bool discount =
        (number(core::globalValue("oxdpercnt")) > 0 || edition() == "QAW") && !editionIn({"QEY", "QAZ", "QOZ"});
    if (discount) {
        rt::WorkArea& at = selectWorkingLines();
        // With a discount the first total is no longer the final one, so the current row takes the
        // subtotal caption before the next rows are appended.
        if (!at.eof())
            at.replace("itt_scode", Value::character(vendorText("vsubname")));
        appendTotal(at, "2", "B", "-", discountCaption());
        at.replace({{at.fieldIndex("itt_ccode"), Value::character(percentText())},
                    {at.fieldIndex("nztp"), Value::numeric(number(core::globalValue("odiscamnt")), 2)}});
        appendTotal(at, "3", "C", "=", vendorText("vtotname"));
    }
    const Value classes = vendorValue("viclass");
    // All three are needed: more than one class, the viclassor flag and a name for the row.
    if (number(classes) > 1 && vendorFlag("viclassor") && !vendorText("vdisname").empty()) {
        rt::WorkArea& at = selectWorkingLines();
        appendTotal(at, "4", "D", "-", vendorText("vdisname"));
        appendTotal(at, "5", "E", "=", vendorText("vordname"));
    }
    for (const char* name : {"itt_addtcd", "itt_addemb", "itt_addcfc"})
        hook(name);
}

// Sums the units and writes them to the global and the total rows, then goes on to the prices, so
// a caller that changed units needs this one call.
void ivtottu()
{
    rt::WorkArea& itt = selectWorkingLines();
    const int zord = itt.fieldIndex("zord");
    const int units = itt.fieldIndex("nztu");
    double sum = 0;
    eachRow(itt, [&] {
        if (isKind(itt, zord, '2'))
            sum += number(itt.value(units));
    });
    const Value total = Value::numeric(std::trunc(sum), 0);
    core::setGlobal("o_nounits", total);
    putIntoTotalRows(itt, units, total);
    ivtottp();
}

void ivtottp()
{
    rt::WorkArea& itt = selectWorkingLines();
    const int zord = itt.fieldIndex("zord");
    const int price = itt.fieldIndex("nztp");
    const int mark = itt.fieldIndex("pt");
    const bool every = vendorFlag("vempty_pt");
    long long own = 0, other = 0;
    eachRow(itt, [&] {
        if (!isKind(itt, zord, '2'))
            return;
        const long long c = std::llround(toCents(number(itt.value(price))) * 100);
        const bool atOrderClass = textOf(itt.value(mark)).empty();
        // A line with an empty pt belongs to the order's own sum, a marked one to the other. With
        // 10.00 unmarked and 5.00 marked, own is 10.00 and other 5.00; with vempty_pt on, own
        // takes both and becomes 15.00, while other stays 5.00.
        if (every || atOrderClass)
            own += c;
        if (!atOrderClass)
            other += c;
    });
    const Value orderPrice = Value::numeric(static_cast<double>(own) / 100, 2);
    core::setGlobal("o_price", orderPrice);
    putIntoTotalRows(itt, price, orderPrice);
    // Must come before odiscamnt and o_priced are read for the B and C rows below.
    ivdiscount(orderPrice);
    rt::WorkArea& at = selectWorkingLines();
    const Value discount = Value::numeric(number(core::globalValue("odiscamnt")), 2);
    putIntoKind(at, 'B', price, discount);
    putIntoKind(at, 'B', at.fieldIndex("itt_ccode"), Value::character(percentText()));
    putIntoKind(at, 'C', price, Value::numeric(number(core::globalValue("o_priced")), 2));
    putIntoKind(at, 'D', price, Value::numeric(static_cast<double>(other) / 100, 2));
    hook("inc_total");
    rt::WorkArea& after = selectWorkingLines();
    // The grand total starts from one row only: '9' without a discount, 'C' with one. Taking both
    // would count the order twice. With 9 at 100.00, C at 90.00 and D at 20.00, E becomes 110.00.
    const char first = number(core::globalValue("odiscamnt")) == 0 ? '9' : 'C';
    long long grand = 0;
    // The amounts are read back from the rows, so what inc_total wrote there is included.
    eachRow(after, [&] {
        if (isKind(after, zord, first) || isKind(after, zord, 'D'))
            grand += std::llround(toCents(number(after.value(price))) * 100);
    });
    putIntoKind(after, 'E', price, Value::numeric(static_cast<double>(grand) / 100, 2));
    for (const char* name : {"emb_total", "cfc_total", "tcd_total"})
        hook(name, {Value::logical(true)});
}

// Tidies the mark just typed in the avx cursor and moves the focus by typed keys; with no such
// cursor, or at its end, nothing happens.
void avavx()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf("avx");
    rt::WorkArea* avx = n ? areas.find(n) : nullptr;
    if (!avx || avx->eof())
        return;
    std::string mark = textOf(avx->value("exclude"));
    for (char& c : mark)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Either case is accepted, but "P" is stored in upper case and "x" in lower case; other text
    // is cleared.
    if (mark == "p")
        mark = "P";
    else if (mark != "x")
        mark.clear();
    avx->replace("exclude", Value::character(mark));
    // One step back and one forward ends on the same control after a cleared mark; two back and
    // one forward ends one control earlier after a kept one.
    rt::keyboard().type(mark.empty() ? "{BACKTAB}{TAB}" : "{BACKTAB}{BACKTAB}{TAB}");
}

} // namespace kw::orders
