/*
 * Checks and normalises what was typed in a size-run cell, writes it to the current working line
 * and has the row, block and order figures recalculated. A typical validation calls loadRow to
 * record the row in zrecno, changes fields through put, runs calculation procedures by name
 * through step, and calls backToRow because those procedures may move the pointer. The values the
 * cells had at entry come from globals such as ccoptx, tpcodex, ptx and nztux, and are put back
 * when a choice is cancelled or refused. The flag fkey45 makes ivcc and ivtp skip their work once
 * and is cleared by them. Most end by steering the cursor with itemleft or typeLeft.
 */
#include "orders/size_run/cell_validation.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/size_run/line_checks.h"
#include "core/size_run/size_run_values.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/availability/availability_marks.h"
#include "orders/item_options/item_options.h"
#include "orders/line_entry/logos.h"
#include "orders/order_level/order_procedures.h"
#include "orders/size_run/cell_procedures.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"

#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kUpKey = 5, kDownKey = 24, kEnterKey = 13;

rt::WorkArea& row() { return workingLines(); }

// End of file, a column the table lacks and a non-character value all read as an empty text, so
// callers need no test of their own.
std::string field(const std::string& name)
{
    rt::WorkArea& itt = row();
    if (itt.eof() || itt.table().fieldIndex(name) < 0)
        return {};
    const Value v = itt.value(name);
    return v.isCharacter() ? v.text() : std::string();
}
double numberField(const std::string& name)
{
    rt::WorkArea& itt = row();
    if (itt.eof() || itt.table().fieldIndex(name) < 0)
        return 0;
    const Value v = itt.value(name);
    return v.isNumber() ? v.number() : 0;
}
// Does nothing at end of file or for a column the table lacks, which lets one validation serve
// tables with different columns.
void put(const std::string& name, const Value& v)
{
    rt::WorkArea& itt = row();
    if (!itt.eof() && itt.table().fieldIndex(name) >= 0)
        itt.replace(name, v);
}
std::string kind() { return textOf(Value::character(field("zord"))); }
bool itemRow() { return kind() == kItemRow; }
bool subtotalRow() { return kind() == "3"; }
int wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}
std::string vendorMark(const char* name)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(name) < 0)
        return {};
    const std::string m = textOf(core::vendorField(name));
    // Only the first character counts as the mark, as it is compared with a cell's availability
    // mark and not with the whole cell.
    return m.empty() ? m : m.substr(0, 1);
}
double vendorNumber(const char* name)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(name) < 0)
        return 0;
    const Value v = core::vendorField(name);
    return v.isNumber() ? v.number() : 0;
}
std::string edition() { return core::vendorText("v_id"); }
int lastKey() { return rt::keyboard().lastKey(); }
void typeLeft() { rt::keyboard().type("{LEFTARROW}"); }

// Back on the row being validated.
void backToRow()
{
    rt::workAreas().select(core::kWorkingLinesArea);
    const int r = wholeGlobal("zrecno");
    rt::WorkArea& itt = row();
    // loadRow stores 0 at end of file, and the range test then leaves the pointer where it is.
    if (r >= 1 && static_cast<uint32_t>(r) <= itt.reccount())
        itt.go(static_cast<uint32_t>(r));
}
// Has to run before the first step call: backToRow depends on the zrecno set here, and the keys
// g_id, z_id and zsex are handed over as globals for the row now current.
void loadRow()
{
    rt::WorkArea& itt = row();
    core::setGlobal("zrecno", Value::numeric(itt.eof() ? 0 : itt.recno(), 0));
    for (const char* key : {"g_id", "z_id", "zsex"})
        if (!itt.eof() && itt.table().fieldIndex(key) >= 0)
            core::setGlobal(key, itt.value(key));
}
// Unit prices, then the row's, the block's and the order's prices.
void step(const char* name, std::vector<Value> args = {}) { core::callProcedure(name, std::move(args)); }
void scope(int n) { step("ivscanner", {Value::numeric(n, 0)}); }
// Needs loadRow first. The pointer is set back between the unit-price step and the totals, so that
// ivrowtp starts from the edited row wherever ivuprice ended.
void rowPrice()
{
    scope(1);
    step("ivuprice");
    backToRow();
    step("ivrowtp");
    step("ivsubtp");
}

// A typed quantity: digits only, after an optional mark (the cell's mark at
// entry, which the text box shows in front of the quantity); empty or the
// mark alone is 0. False for anything else: "-5", "1.5", "A5".
bool parseQuantity(const std::string& typed, long long& quantity)
{
    std::string t = typed;
    const size_t a = t.find_first_not_of(' ');
    t = a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
    quantity = 0;
    if (t.empty())
        return true;
    size_t i = 0;
    if (!std::isdigit(static_cast<unsigned char>(t[0]))) {
        // sizeprefix holds the mark the cell had at entry, and just its first character may stand
        // before the digits. With the mark "*", "*12" gives 12, while "* 12" fails on the blank.
        const std::string mark = textOf(core::globalValue("sizeprefix"));
        if (mark.empty() || mark[0] != t[0])
            return false;
        i = 1;
    }
    for (; i < t.size(); ++i) {
        // The limit is tested before the next digit is added, so the largest result is 999999999;
        // a tenth significant digit is refused and the value cannot overflow. Leading zeros do not
        // count.
        if (!std::isdigit(static_cast<unsigned char>(t[i])) || quantity > 99'999'999)
            return false;
        quantity = quantity * 10 + (t[i] - '0');
    }
    return true;
}

// Puts the group key back whatever way the size validation ends.
struct GroupKeyGuard {
    Value saved = core::globalValue("g_id");
    ~GroupKeyGuard() { core::setGlobal("g_id", saved); }
};

} // namespace

void ivalid()
{
    if (subtotalRow() && wholeGlobal("altu") == 1)
        core::callProcedure("ratline");
}

// Runs in stages: parse the text, write the bare quantity, get its mark from avcell, let the
// vendor or the stock mark refuse it, then write mark and quantity together. The grid call goes on
// to recalculate totals and move the cursor; the size form stops after the cell is written.
bool ivsz(int cell, bool fromSizeForm)
{
    const Value grid = core::globalValue("osizerun");
    // lmodified is set before any check, so even a refused entry marks the grid as modified.
    if (grid.isObject() && grid.objectRef() && grid.objectRef()->alive() &&
        grid.objectRef()->hasProperty("lmodified"))
        grid.objectRef()->setProperty("lmodified", Value::logical(true));
    // Rows of a scale spread are handled whole by the edition's xxssv program, and none of the
    // checks below apply to them.
    if (core::globalFlag("glsizescalespreadfieldsexist") && textOf(Value::character(field("scl_zord"))) == kItemRow) {
        core::callProcedure("xxssv" + edition(), {Value::numeric(cell, 0), Value::logical(fromSizeForm)});
        return true;
    }
    // The size form has its own keys, so 0 is used there instead of a key left over from the grid.
    const int key = fromSizeForm ? 0 : lastKey();
    // During ratio entry the text in a subtotal row is a ratio, not a quantity; it is left as
    // typed for ivalid to spread on row exit.
    if (!fromSizeForm && subtotalRow() && wholeGlobal("altu") == 1)
        return true;

    rt::WorkArea& itt = row();
    // Must stand before loadRow, which overwrites g_id with the key of this row; the guard then
    // restores the earlier key on each return below.
    GroupKeyGuard guard;
    loadRow();
    const std::string name = sizeCell(cell);
    // nz and sizecell name the cell for the procedures and hooks that follow, so they are set
    // before the first of these can run.
    core::setGlobal("nz", Value::character(name));
    core::setGlobal("sizecell", Value::numeric(cell, 0));

    long long quantity = 0;
    if (!parseQuantity(field(name), quantity)) {
        core::messbox("_KWA0QTYNO");
        core::sku_prior();
        if (!fromSizeForm) {
            // Keys typed ahead would otherwise carry on from the refused cell, so they are dropped
            // before the arrow is typed.
            rt::keyboard().clearTypeahead();
            typeLeft();
        }
        return !fromSizeForm;
    }
    // The mark is asked for the bare quantity, as every caller that sets one does.
    put(name, Value::character(std::to_string(quantity)));
    const std::string mark = avcell(cell);

    // The hook reports a refusal by setting this argument to true. When the hook exists its answer
    // replaces the vnotenf test below, whatever it says.
    std::vector<Value> refuse{Value::logical(false)};
    if (core::runVendorHook("sku_check", refuse)) {
        if (refuse[0].isLogical() && refuse[0].logical())
            return !fromSizeForm;
    } else if (const std::string tooMany = vendorMark("vnotenf"); !tooMany.empty() && mark == tooMany) {
        if (!core::runVendorHook("sku_2many")) {
            core::messbox("_KWA0QTYAV");
            core::sku_prior();
        }
        if (!fromSizeForm) {
            rt::keyboard().clearTypeahead();
            // The key that left the cell has moved the cursor a row up or down, so the opposite
            // arrow is typed to bring it back before the Left.
            if (key == kUpKey)
                rt::keyboard().type("{DNARROW}");
            else if (key == kDownKey)
                rt::keyboard().type("{UPARROW}");
            typeLeft();
        }
        return true;
    }
    // A quantity of 0 leaves the mark alone in the cell: mark "*" with 12 is stored as "*12", with
    // 0 as "*".
    put(name, Value::character(mark + (quantity == 0 ? std::string() : std::to_string(quantity))));
    if (fromSizeForm)
        return true;
    // The column total comes first, then the pointer is set back, since znums is read from the
    // edited row and ivrowtu works with it.
    step("ivcoltu", {Value::numeric(cell, 0)});
    backToRow();
    core::setGlobal("znums", Value::numeric(sizesOfRow(itt), 0));
    scope(1);
    step("ivrowtu");
    step("ivsubtu");
    backToRow();
    // Comes last, after the second return to the row, because itemleft scans the cells of the
    // current row.
    itemleft(cell, sizesOfRow(itt));
    return true;
}

void ivcc(int column)
{
    const std::string name = "ccopt" + std::to_string(column);
    const std::string atEntry = textOf(core::globalValue("ccoptx"));
    const std::string now = textOf(Value::character(field(name)));
    // The picker opens for an item row of an unsent order whose option was not empty at entry, on
    // Enter or when the text was changed. What was typed is never stored as it stands: the result
    // is a picked value or the one from entry.
    if (!core::globalFlag("fkey45") && core::globalFlag("o_notsent") && itemRow() && !atEntry.empty() &&
        (lastKey() == kEnterKey || now != atEntry)) {
        loadRow();
        // Copied before the dialog runs, so that a cancel still has the entry value if the dialog
        // changes ccoptx.
        const Value saved = core::globalValue("ccoptx");
        core::setGlobal("ccj", Value::numeric(column, 0));
        core::callProcedure("DO_FORM", {Value::character("xxpickcc")});
        backToRow();
        if (wholeGlobal("oc") == 1) {
            if (column == 1)
                mnfswap();
            const int chosen = wholeGlobal("xxcc");
            const rt::Globals& g = core::programRuntime().globals;
            const Value list = core::globalValue("xxccopts");
            // xxcc is a row number in the list. A missing list, one with fewer than two columns or
            // a row outside it falls back to the entry value.
            const bool listed = list.isArray() && list.arrayRef()->cols() >= 2 && chosen >= 1 &&
                                chosen <= list.arrayRef()->rows();
            put(name, listed ? g.element("xxccopts", chosen, 2) : saved);
            rowPrice();
        } else {
            put(name, saved);
        }
        backToRow();
        if (column >= 2 && column <= 5)
            made2order();
        typeLeft();
    }
    backToRow();
    // Cleared on both paths, so the flag holds back one validation and not the next.
    core::setGlobal("fkey45", Value::logical(false));
}

void ivet()
{
    const std::string typed = rt::upperAscii(textOf(Value::character(field("emb_yn"))));
    // Read from the current record of the catalog lines; with that area closed, at its end or
    // without the column, the item counts as not embroiderable.
    const bool embroiderable = [] {
        const rt::WorkArea* lin = rt::workAreas().find(core::kCatalogLinesArea);
        if (!lin || lin->eof() || lin->table().fieldIndex("xlemb") < 0)
            return false;
        const Value v = lin->value("xlemb");
        return v.isLogical() && v.logical();
    }();
    // The missing tape is tested first, so that the question about an item that is not
    // embroiderable is not asked when the Y cannot stand anyway.
    if (typed == "Y" && core::globalText("oxtape").find_first_not_of(' ') == std::string::npos) {
        core::messbox("_SAP0Z9DTK");
        put("emb_yn", core::globalValue("old_yn"));
    } else if (typed == "Y" && !embroiderable) {
        // An answer of 6 is Yes and lets the Y stand against the catalog; anything else gives "-".
        // oc passes the outcome on as 1 or 2.
        const int answer = core::messbox("_SBC0R6YJ5");
        put("emb_yn", Value::character(answer == 6 ? "Y" : "-"));
        core::setGlobal("oc", Value::numeric(answer == 6 ? 1 : 2, 0));
    } else if (!embroiderable) {
        put("emb_yn", Value::character("-"));
    } else {
        // On an embroiderable item Y and N are kept in upper case and any other text becomes
        // empty.
        put("emb_yn", Value::character(typed == "Y" || typed == "N" ? typed : ""));
    }
    core::programRuntime().globals.release("old_yn");
}

void ivja(int column)
{
    // Column 1 is field "a", column 2 is "b" and so on. What was typed matters only as blank or
    // not blank, since logoletter supplies the stored letter.
    const std::string name(1, static_cast<char>('a' + column - 1));
    const bool typed = !textOf(Value::character(field(name))).empty();
    put(name, Value::character(typed ? logoletter(column) : ""));
    // "^" marks a price entered by hand in ivup; recalculating such a row would replace that
    // price.
    if (textOf(Value::character(field("pt"))) != "^") {
        loadRow();
        rowPrice();
        backToRow();
    }
    itemleft(column, wholeGlobal("nologos"));
}

bool ivpt()
{
    const std::string letter = rt::upperAscii(textOf(Value::character(field("pt"))));
    loadRow();
    if (edition() == "QOB") {
        // Written before the check because ivzruns works from the table; when the letter fails,
        // ptx puts the entry value back.
        put("pt", Value::character(letter));
        if (core::validqob5(letter)) {
            scope(1);
            step("ivzruns");
        } else {
            put("pt", core::globalValue("ptx"));
        }
    } else {
        const int classes = static_cast<int>(vendorNumber("viclass"));
        // An empty entry and the order's own class mean the same thing: the row follows the order
        // again, with no letter, po false and the order's class number.
        if (letter.empty() || letter == rt::upperAscii(textOf(core::globalValue("oxpcode")))) {
            put("pt", Value::character(""));
            put("po", Value::logical(false));
            // The letters run from A for as many classes as viclass gives: with 3, A to C pass and
            // D is refused. The accepted letter is stored in lower case.
            put("px", core::globalValue("onclassno"));
        } else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] < 'A' + classes) {
            put("pt", Value::character(rt::lowerAscii(letter)));
            put("po", Value::logical(true));
            put("px", Value::numeric(classnum(letter), 0));
        } else {
            // Nothing has been written or recalculated at this point, so the refused letter stays
            // in the cell while the grid shows the text of iept.
            return false;
        }
        rowPrice();
    }
    backToRow();
    itemleft(1, 1);
    return true;
}

std::string iept()
{
    std::string text = "Invalid Classification.  Valid keys are ";
    const int classes = static_cast<int>(vendorNumber("viclass"));
    // With viclass 2 the text ends "Valid keys are (a), (b), or (Del)...", the same range that
    // ivpt accepts.
    for (int i = 0; i < classes; ++i)
        text += std::string("(") + static_cast<char>('a' + i) + "), ";
    return text + "or (Del)...";
}

void ivtp()
{
    if (!itemRow() || core::globalFlag("fkey45")) {
        core::setGlobal("fkey45", Value::logical(false));
        return;
    }
    loadRow();
    const std::string code = textOf(Value::character(field("tpcode")));
    const std::string atEntry = textOf(core::globalValue("tpcodex"));
    const bool enter = lastKey() == kEnterKey;
    // Leaving the cell unchanged costs no recalculation; Enter on an unchanged code goes on, as it
    // is the way to ask for the picker.
    if (code == atEntry && !enter) {
        core::setGlobal("fkey45", Value::logical(false));
        return;
    }
    if (code.empty() && !atEntry.empty()) {
        put("tpcost", Value::numeric(0, 2));
    } else {
        rt::Globals& g = core::programRuntime().globals;
        int found = 0;
        const Value list = core::globalValue("xxtagpacks");
        // Column 3 holds the code and column 5 the cost. A list with fewer than five columns
        // counts as having no rows, so nothing in it can be matched or chosen.
        const int rows = list.isArray() && list.arrayRef()->cols() >= 5 ? list.arrayRef()->rows() : 0;
        // An unchanged code is not looked up, which leaves found at 0 and leads Enter to the
        // picker even when the code is in the list.
        if (code != atEntry)
            for (int r = 1; r <= rows; ++r)
                if (textOf(g.element("xxtagpacks", r, 3)) == code) {
                    found = r;
                    break;
                }
        if (found > 0) {
            put("tpcost", g.element("xxtagpacks", found, 5));
        } else {
            core::callProcedure("DO_FORM", {Value::character("xxpicktp")});
            backToRow();
            const int chosen = wholeGlobal("xxtp");
            if (wholeGlobal("oc") == 1 && chosen >= 1 && chosen <= rows) {
                put("tpcode", g.element("xxtagpacks", chosen, 3));
                put("tpcost", g.element("xxtagpacks", chosen, 5));
            } else {
                // Code and cost are put back as a pair, so a cancelled pick cannot leave a new
                // code beside the old cost.
                put("tpcode", core::globalValue("tpcodex"));
                put("tpcost", core::globalValue("tpcostx"));
            }
        }
    }
    rowPrice();
    typeLeft();
    core::setGlobal("fkey45", Value::logical(false));
    backToRow();
}

void ivtu()
{
    // Other editions, and rows without exactly five sizes, keep the typed total untouched and get
    // no cursor move.
    if (edition() != "QOB" || sizesOfRow(row()) != 5)
        return;
    loadRow();
    // A total that multipleof turns down for 12 is replaced by the entry value nztux; an accepted
    // one is spread by ivzruns.
    if (!multipleof(numberField("nztu"), 12)) {
        put("nztu", core::globalValue("nztux"));
    } else {
        scope(1);
        step("ivzruns");
    }
    backToRow();
    itemleft(0, 0);
}

void ivup()
{
    loadRow();
    if (!core::runVendorHook("itt_ivup")) {
        // Units 24 at 5.25 give a row price of 126.00. The "^" below keeps ivja from pricing the
        // row again.
        put("nztp", Value::numeric(numberField("nztu") * numberField("uprice"), 2));
        put("pt", Value::character("^"));
        put("po", Value::logical(true));
        if (edition() == "QOJ" || edition() == "QYM")
            put("pcode", Value::character("O"));
    }
    backToRow();
    scope(1);
    // The ivuprice step of rowPrice is left out, since uprice is the input here and must not be
    // worked out anew.
    step("ivrowtp");
    step("ivsubtp");
    backToRow();
    typeLeft();
}

void ivex()
{
    const std::string mark = rt::lowerAscii(textOf(Value::character(field("nzex"))));
    // Either case of x is stored as "x"; other text empties the cell.
    put("nzex", Value::character(mark == "x" ? "x" : ""));
    if (lastKey() == kEnterKey)
        typeLeft();
}

void itt_gone()
{
    // The counts are turned into texts below, and wholeGlobal reads a text as 0, so a second call
    // without fresh counts ends here.
    const int missing = wholeGlobal("eof_recs");
    if (missing <= 0)
        return;
    const bool many = missing > 1;
    const std::string them = many ? "them" : "it";
    core::setGlobal("chr_are", Value::character(many ? "are" : "is"));
    core::setGlobal("chr_them", Value::character(them));
    core::setGlobal("tot_recs", Value::character(std::to_string(wholeGlobal("tot_recs"))));
    core::setGlobal("eof_recs", Value::character(std::to_string(missing)));
    core::setGlobal("you_should", Value::character(core::globalFlag("o_notsent") ? ".  You should delete " + them +
                                                                                     " from the Size Run screen..."
                                                                               : "..."));
    core::messbox("_SAP0Z9DTI");
}

} // namespace kw::orders
