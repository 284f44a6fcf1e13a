/*
 * Puts a one-character availability mark in front of the quantity in the size cells of the working
 * lines. markRow runs the tests in turn: avtest1 and avtest2 judge the whole line, avtest3 a size,
 * and avtest4 or avtest5 its stock. Each test asks the edition's hook first and falls back to the
 * default here. Their input comes from globals (avlimit, xlz, wz, sizeval), the current working
 * line and its catalog line, so these must be set beforehand. avitemt marks one row or every item
 * row; avcell answers a mark without writing it.
 */
#include "orders/availability/availability_marks.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "core/tables/table_calls.h"
#include "runtime/expr/fn_date.h"
#include "runtime/value/date.h"
#include "runtime/ui/ui.h"
#include "runtime/table/work_areas.h"

#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

// A vendor mark: its first character, " " when the vendor has none.
std::string vendorMark(const char* field)
{
    // A closed vendor area or a missing field gives " ", and startsWith never matches that, so a
    // vendor without the mark has no cells stopped by it.
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return " ";
    const Value v = core::vendorField(field);
    return v.isCharacter() && !v.text().empty() ? v.text().substr(0, 1) : std::string(" ");
}
bool vendorFlag(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return false;
    const Value v = core::vendorField(field);
    return v.isLogical() && v.logical();
}

// The default tests answer with the not-available mark one to four times over, depending on the
// reason. Since first() cuts the answer, the cell shows the same mark in each case.
std::string repeat(const std::string& mark, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += mark;
    return s;
}
std::string first(const std::string& mark) { return mark.empty() ? std::string(" ") : mark.substr(0, 1); }
// Does a test answer start with a (non-blank) mark?
bool startsWith(const std::string& answer, const std::string& mark)
{
    return mark != " " && !answer.empty() && answer[0] == mark[0];
}

// The catalog line of the current working line (where the relation left it).
const rt::WorkArea* catalogLine()
{
    // At end of file there is no catalog line for the working line; lineField then gives an empty
    // value, which reads as false, 0 or no date.
    const rt::WorkArea* lin = rt::workAreas().find(core::kCatalogLinesArea);
    return lin && !lin->eof() ? lin : nullptr;
}
Value lineField(const std::string& name)
{
    const rt::WorkArea* lin = catalogLine();
    if (!lin || lin->table().fieldIndex(name) < 0)
        return Value();
    return lin->value(name);
}
// A flag of the catalog line; the binding flags are one-character texts
// ("Y", "T", "X" or "1" for set) in some catalogs.
bool lineFlag(const std::string& name)
{
    const Value v = lineField(name);
    if (v.isCharacter()) {
        // Exactly one character counts, so "YES" or an empty text is not set.
        const std::string t = textOf(v);
        return t.size() == 1 && std::string("YyTtXx1").find(t[0]) != std::string::npos;
    }
    return v.isLogical() && v.logical();
}
double lineNumber(const std::string& name)
{
    const Value v = lineField(name);
    return v.isNumber() ? v.number() : 0;
}
int32_t dayOf(const Value& v) { return v.isDate() ? v.julianDay() : 0; }

double number(std::string_view global)
{
    const Value v = core::globalValue(global);
    return v.isNumber() ? v.number() : 0;
}
// Reads what markRow or avcell stored last. A test called on its own relies on that value being
// current.
int limitInForce() { return static_cast<int>(number("avlimit")); }

double rowNumber(rt::WorkArea& itt, const std::string& field)
{
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return 0;
    const Value v = itt.value(field);
    return v.isNumber() ? v.number() : 0;
}

// The edition's test avl_test<n> when it answers, else the default.
template <typename Default> std::string test(int n, Default fallback)
{
    // The hook gets the mark by reference. One that runs but leaves it alone has answered " ",
    // meaning no objection, and the default is then not used.
    std::vector<Value> mark{Value::character(" ")};
    if (core::runVendorHook("avl_test" + std::to_string(n), mark))
        return mark[0].isCharacter() ? mark[0].text() : std::string(" ");
    return fallback();
}

// The quantity of a whole cell text: digits after leading blanks, 0 for a
// text that begins with anything else.
double typedQuantity(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[i])))
        return 0;
    // Reading stops at the first character that is no digit: "  12A" gives 12.
    double q = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        q = q * 10 + (text[i] - '0');
    return q;
}

std::string cellText(rt::WorkArea& itt, int cell)
{
    const std::string field = sizeCell(cell);
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return {};
    const Value v = itt.value(field);
    return v.isCharacter() ? v.text() : std::string();
}
void setMark(rt::WorkArea& itt, int cell, const std::string& mark)
{
    const std::string field = sizeCell(cell);
    if (itt.table().fieldIndex(field) < 0)
        return;
    // A cell holds its mark in the first character and the quantity behind it. Setting B on "N12
    // " gives "B12", and on "N    " just "B".
    std::string text = cellText(itt, cell);
    // Trailing blanks of the fixed-width field are no quantity.
    while (text.size() > 1 && text.back() == ' ')
        text.pop_back();
    itt.replace(field, Value::character(first(mark) + (text.size() > 1 ? text.substr(1) : std::string())));
}

// The marks of the current working line.
void markRow(rt::WorkArea& itt)
{
    // Brings the catalog line into step with this row; without it the tests would judge the line
    // of another row.
    itt.refreshRelations();
    core::setGlobal("avlimit", Value::numeric(avlimit(), 0));
    const int sizes = sizesOfRow(itt);
    // Old marks are blanked first, so an edition test that looks at the row does not meet those of
    // an earlier pass.
    for (int i = 1; i <= sizes; ++i)
        setMark(itt, i, " ");
    const std::string notAvailable = vendorMark("vnotavl"), noSize = vendorMark("vnosize");
    // Answers true when the mark settles the whole row. A backorder mark does not: from the date
    // test it goes on as the starting mark of each cell.
    const auto rowWide = [&](const std::string& answer) {
        const std::string m = first(answer);
        if (startsWith(m, notAvailable) || startsWith(m, noSize)) {
            for (int i = 1; i <= sizes; ++i)
                setMark(itt, i, m);
            return true;
        }
        return false;
    };
    if (rowWide(avtest1()))
        return;
    const std::string dateMark = first(avtest2());
    if (rowWide(dateMark))
        return;
    // Without availability records the stock tests are skipped, and a cell keeps the date mark
    // unless its size is ruled out.
    const bool records = rowNumber(itt, "noavrecs") > 0;
    for (int i = 1; i <= sizes; ++i) {
        const double quantity = cellQuantity(Value::character(cellText(itt, i)));
        std::string mark = dateMark;
        // Tells avtest3 which column to look at, for example lin.xlz3 for the third size.
        core::setGlobal("xlz", Value::character("lin.xlz" + std::to_string(i)));
        const std::string size = first(avtest3());
        if (startsWith(size, notAvailable) || startsWith(size, noSize)) {
            setMark(itt, i, size);
            continue;
        }
        if (records) {
            core::setGlobal("wz", Value::numeric(rowNumber(itt, "wz" + std::to_string(i)), 0));
            core::setGlobal("sizeval", Value::numeric(quantity, 0));
            // An empty cell is asked whether there is any stock at all, a filled one whether the
            // stock covers its quantity.
            const std::string q = first(quantity == 0 ? avtest4() : avtest5());
            // A blank answer leaves the date mark standing, so enough stock does not hide a late
            // date.
            if (q != " ")
                mark = q;
        }
        setMark(itt, i, mark);
    }
}

} // namespace

int avlimit()
{
    const Value order = core::globalValue("oxavlimit");
    // A missing limit or one outside 1 to 3 counts as 1. An order value of 7 gives 1; a hook
    // answer of 2 then gives 2, while a hook answer of 9 is ignored.
    int limit = order.isNumber() ? static_cast<int>(order.number()) : 1;
    if (limit < 1 || limit > 3)
        limit = 1;
    std::vector<Value> byRef{Value::numeric(limit, 0)};
    if (core::runVendorHook("avl_limit", byRef) && byRef[0].isNumber()) {
        const int hooked = static_cast<int>(byRef[0].number());
        if (hooked >= 1 && hooked <= 3)
            limit = hooked;
    }
    return limit;
}

std::string backoname(int limit, bool longName)
{
    switch (limit) {
    case 1:
        return longName ? "No Backorders" : "(NB)";
    case 2:
        return longName ? "Limited Backorders" : "(LB)";
    case 3:
        return longName ? "Unlimited Backorders" : "(UB)";
    default:
        return {};
    }
}

std::string avtest1()
{
    return test(1, [] {
        const std::string na = vendorMark("vnotavl");
        // The line is refused when its own flag is off, and also when none of the sizes in the row
        // is flagged; a single flagged size lets it pass.
        if (!lineFlag("xlav"))
            return na;
        rt::WorkArea& itt = workingLines();
        const int sizes = sizesOfRow(itt);
        for (int i = 1; i <= sizes; ++i)
            if (lineFlag("xlz" + std::to_string(i)))
                return std::string(" ");
        return repeat(na, 2);
    });
}

std::string avtest2()
{
    return test(2, [] {
        const std::string na = vendorMark("vnotavl"), back = vendorMark("vnoback");
        // The vendor decides which of the two order dates the line is measured against.
        const int32_t testDay = dayOf(core::globalValue(vendorFlag("vcdrequir") ? "oxcdate" : "oxsdate"));
        // An order without its date yet is not held against any line; the
        // marks are recomputed once the date is entered.
        if (testDay == 0)
            return std::string(" ");
        const int limit = limitInForce();
        std::string answer = " ";
        const int32_t available = dayOf(lineField("xldate"));
        // A line available after the order's date is refused if its date is controlled or the
        // limit is 1; otherwise it is a backorder. One available on that very day passes.
        if (available != 0 && available > testDay)
            answer = lineFlag("xldatectrl") ? na : limit == 1 ? repeat(na, 2) : back;
        const int lead = static_cast<int>(lineNumber("xllead"));
        // A refusal is final, but a backorder mark goes on to the lead time test, which may still
        // turn it into a refusal.
        if (startsWith(answer, na) || lead == 0)
            return answer;
        const int32_t today = static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay);
        // With a lead of 10 days, an order dated 7 days from today is too early, while one dated
        // 10 days ahead passes.
        if (today + lead > testDay)
            answer = lineFlag("xlleadctrl") ? repeat(na, 3) : limit == 1 ? repeat(na, 4) : back;
        return answer;
    });
}

std::string avtest3()
{
    return test(3, [] {
        // The name is lowered before the prefix is cut, so LIN.XLZ3 and lin.xlz3 both lead to the
        // field xlz3.
        std::string column = core::globalText("xlz");
        for (char& c : column)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (column.rfind("lin.", 0) == 0)
            column = column.substr(4);
        return lineFlag(column) ? std::string(" ") : vendorMark("vnotavl");
    });
}

std::string avtest4()
{
    return test(4, [] {
        if (number("wz") > 0)
            return std::string(" ");
        // Only unlimited backorders (3) turn missing stock into a backorder mark; limits 1 and 2
        // refuse the size.
        return limitInForce() == 3 ? vendorMark("vnoback") : vendorMark("vnotavl");
    });
}

std::string avtest5()
{
    return test(5, [] {
        // Stock equal to the quantity is enough. With 5 in stock and 8 wanted, limit 3 gives the
        // backorder mark and a lower limit the not-enough mark.
        if (number("sizeval") <= number("wz"))
            return std::string(" ");
        return limitInForce() == 3 ? vendorMark("vnoback") : vendorMark("vnotenf");
    });
}

std::string avcell(int cell)
{
    rt::WorkArea& itt = workingLines();
    // Without availability records the answer is blank, and the globals stay untouched. The date
    // and size tests are not part of this answer.
    if (rowNumber(itt, "noavrecs") <= 0)
        return " ";
    core::setGlobal("avlimit", Value::numeric(avlimit(), 0));
    const double quantity = typedQuantity(cellText(itt, cell));
    core::setGlobal("wz", Value::numeric(rowNumber(itt, "wz" + std::to_string(cell)), 0));
    core::setGlobal("sizeval", Value::numeric(quantity, 0));
    return first(quantity == 0 ? avtest4() : avtest5());
}

void avprefix(bool newLine, int cell, const std::string& mark)
{
    rt::WorkArea& itt = workingLines();
    // Cell 0 stands for all sizes of the row, any other number for that one cell.
    const int from = cell == 0 ? 1 : cell, to = cell == 0 ? sizesOfRow(itt) : cell;
    for (int i = from; i <= to; ++i) {
        // A new line is still held in globals, and its cell becomes the bare mark. In a stored row
        // setMark keeps the quantity behind it.
        if (newLine)
            core::setGlobal(sizeCell(i), Value::character(first(mark)));
        else if (!itt.eof())
            setMark(itt, i, mark);
    }
}

void avitemt(bool save, bool currentRowOnly)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = selectWorkingLines();
    if (currentRowOnly) {
        if (!itt.eof() && !itt.deleted() && textOf(itt.value("zord")) == kItemRow)
            markRow(itt);
    } else {
        core::waitwin("_01V0H4EEP");
        const uint32_t at = itt.recno();
        const bool atEnd = itt.eof();
        // The record numbers are collected before any row is marked, so writes and hooks that move
        // the pointer cannot upset the walk. The list also gives the count shown as remaining.
        std::vector<uint32_t> rows;
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            if (textOf(itt.value("zord")) == kItemRow)
                rows.push_back(itt.recno());
        size_t left = rows.size();
        for (uint32_t r : rows) {
            core::setmess("_01S0VTD3K", Value(), {}, std::to_string(left--));
            itt.go(r);
            markRow(itt);
        }
        // Returns to the row the caller stood on, or to end of file when there was no valid one;
        // the relations then follow that row again.
        if (atEnd || at == 0 || at > itt.reccount())
            itt.goEof();
        else
            itt.go(at);
        itt.refreshRelations();
    }
    itt.flush();
    core::setGlobal("o_avupdate", Value::logical(true));
    // The save flag has no effect when just the current row is marked.
    if (!currentRowOnly && save)
        itemtsave(false, false, true);
    // The working lines are selected again, whatever area the save left current.
    areas.select(core::kWorkingLinesArea);
    if (!currentRowOnly)
        core::clearWait();
    rt::ui().setStatus(" ");
}

// Both only run an edition hook and ignore whether it exists, so without one they do nothing.
void avrecord() { core::runVendorHook("avl_rec"); }
void avrecords() { core::runVendorHook("avl_recs"); }

} // namespace kw::orders
