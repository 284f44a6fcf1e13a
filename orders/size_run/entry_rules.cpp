/*
 * Decides which cells of the size-run grid the cursor may enter and readies what goes with a cell.
 * A column rule calls iwstatus, picks key bindings through keys, keysOff or editionKeys, may store
 * the entry value with remember, and answers from zord and, for some columns, further fields,
 * globals or vendor settings. The rules read the current record of itt, so the pointer must
 * already be on the row being entered. iwhen works on the row: it sets up the grid look through
 * ittpropini and counts down altu, the global by which iwsz and iwtu open subtotal rows.
 */
#include "orders/size_run/entry_rules.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/size_run/function_key_map.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"

#include <algorithm>

namespace kw::orders {

using rt::Value;

namespace {

rt::WorkArea& row() { return workingLines(); }

// Gives "" at end of file, for a field the table lacks and for a value that is not text, so the
// row tests built on it turn false there.
std::string field(const char* name)
{
    rt::WorkArea& itt = row();
    if (itt.eof() || itt.table().fieldIndex(name) < 0)
        return {};
    const Value v = itt.value(name);
    return v.isCharacter() ? v.text() : std::string();
}

std::string kind() { return textOf(Value::character(field("zord"))); }
bool itemRow() { return kind() == "2"; }
bool subtotalRow() { return kind() == "3"; }

bool spreadFields() { return core::globalFlag("glsizescalespreadfieldsexist"); }
// A row of a size-scale spread ("2" in scl_zord).
bool spreadRow() { return spreadFields() && textOf(Value::character(field("scl_zord"))) == "2"; }

void keys(std::initializer_list<const char*> subsets)
{
    for (const char* s : subsets)
        onkeylab("item", s);
}
void keysOff() { keys({"345off", "c45off", "s45off"}); }

// The value keeps the field's own type; only at end of file does the global become an empty text.
void remember(const char* global, const char* fieldName)
{
    rt::WorkArea& itt = row();
    core::setGlobal(global, itt.eof() ? Value::character("") : itt.value(fieldName));
}

int wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

// Only the first character of the vendor field counts as the mark. "" means there is no mark,
// which callers must test before comparing.
std::string vendorMark(const char* name)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(name) < 0)
        return {};
    const Value v = core::vendorField(name);
    return v.isCharacter() && !v.text().empty() ? v.text().substr(0, 1) : std::string();
}

// A logical field counts as 1 or 0, so a caller can test "> 0" on either kind; a missing area or
// field gives 0.
double vendorNumber(const char* name)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(name) < 0)
        return 0;
    const Value v = core::vendorField(name);
    return v.isNumber() ? v.number() : v.isLogical() && v.logical() ? 1 : 0;
}

// The edition's own keys (itt_onkey), switched off on a spread row.
void editionKeys(const char* subset)
{
    // On a spread row the hook gets true and runs after the keys are switched off, and no copy
    // family follows. On other rows the hook runs first and the family is bound after it.
    if (spreadRow()) {
        keysOff();
        std::vector<Value> on{Value::logical(true)};
        core::runVendorHook("itt_onkey", on);
    } else {
        core::runVendorHook("itt_onkey");
        onkeylab("item", subset);
    }
}

Value objectGlobal(const char* name)
{
    // A global can still hold a reference to an object that is gone. Such a reference comes back
    // as an empty Value, so callers need to test only isObject.
    const Value v = core::globalValue(name);
    return v.isObject() && v.objectRef() && v.objectRef()->alive() ? v : Value();
}

void refreshObject(const char* name)
{
    const Value v = objectGlobal(name);
    if (v.isObject() && v.objectRef()->hasMethod("refresh")) {
        std::vector<Value> none;
        v.objectRef()->call("refresh", none);
    }
}

} // namespace

bool hasRatioMarker(const std::string& text)
{
    // Blanks go first, then case: "Ratio - >" is squeezed to "Ratio->" and found as "RATIO->".
    std::string squeezed;
    for (const char c : text)
        if (c != ' ')
            squeezed += c;
    return rt::upperAscii(squeezed).find("RATIO->") != std::string::npos;
}

void iwstatus(const std::string& region, int cell, bool anyRow)
{
    rt::WorkAreas& areas = rt::workAreas();
    // The hook is not asked here, but itt is selected on this path too, as callers go on to read
    // its row.
    if (!anyRow && !itemRow()) {
        rt::ui().setStatus(" ");
        areas.select(core::kWorkingLinesArea);
        return;
    }
    std::string r = textOf(Value::character(region));
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The third argument is the hook's answer slot, read back after the call. If no hook runs, or
    // the slot no longer holds text, the status is empty.
    std::vector<Value> args{Value::character(r), Value::character(std::to_string(cell)), Value::character("")};
    std::string status;
    if (core::runVendorHook("itt_status", args))
        status = args[2].isCharacter() ? args[2].text() : std::string();
    rt::ui().setStatus(status);
    areas.select(core::kWorkingLinesArea);
}

bool iwb1()
{
    iwstatus("", 0);
    keysOff();
    return itemRow();
}

// The answer rests on the column's own text, not on the row kind: iwcc(3) reads ccopt3 and keeps
// the cursor out when that is empty.
bool iwcc(int column)
{
    iwstatus("", 0);
    keys({"cc"});
    const std::string name = "ccopt" + std::to_string(column);
    core::setGlobal("ccj", Value::numeric(column, 0));
    remember("ccoptx", name.c_str());
    return !textOf(Value::character(field(name.c_str()))).empty();
}

bool iwet()
{
    iwstatus("", 0);
    keys({"et"});
    remember("old_yn", "emb_yn");
    return itemRow();
}

bool iwex()
{
    iwstatus("", 0);
    editionKeys("ex");
    return itemRow() && !spreadRow();
}

bool iwja(int column)
{
    iwstatus("ja", column);
    if (itemRow())
        keys({"ja"});
    return itemRow();
}

// The cell opens only when the tape of the same number is filled: iwloca(2) stores loca2 in locax
// but needs text in tape2. iwtape has no such condition, so an empty tape can still be entered.
bool iwloca(int tape)
{
    iwstatus("tape", 0);
    keys({"tape"});
    const std::string n = std::to_string(tape);
    remember("locax", ("loca" + n).c_str());
    return itemRow() && !textOf(Value::character(field(("tape" + n).c_str()))).empty();
}

bool iwnt()
{
    iwstatus("", 0);
    keys({"nt"});
    return itemRow();
}

// The keys are switched off before the decision, so a refused cell is left with the nothing-mapped
// messages. The pt family is bound only when viclass is above 1, altp is set and the row is an
// item row.
bool iwpt()
{
    iwstatus("", 0);
    keysOff();
    remember("ptx", "pt");
    const bool may = vendorNumber("viclass") > 1 && core::globalFlag("altp") && itemRow();
    if (may)
        keys({"pt"});
    return may;
}

// sku_cell holds the cell number while the hooks run and drops to 0 when the cell is refused, so
// afterwards a nonzero sku_cell means an entered size cell. sizeprefix and sizevalue are set
// either way.
bool iwsz(int cell, bool anyRow)
{
    core::setGlobal("sku_cell", Value::numeric(cell, 0));
    iwstatus("", cell, anyRow);
    if (!textOf(Value::character(field("scl_zord"))).empty()) {
        keysOff();
        std::vector<Value> on{Value::logical(true)};
        core::runVendorHook("itt_onkey", on);
    } else {
        core::runVendorHook("itt_onkey");
        onkeylab("item", "sz");
    }
    rt::WorkArea& itt = row();
    const std::string text = field(sizeCell(cell).c_str());
    // An empty cell is treated as one blank, so sizeprefix is one character long in either case.
    const std::string mark = text.empty() ? std::string(" ") : text.substr(0, 1);
    core::setGlobal("sizeprefix", Value::character(mark));
    core::setGlobal("sizevalue", Value::numeric(cellQuantity(Value::character(text.empty() ? " " : text)), 0));

    bool may = false;
    // While altu is 1 a subtotal row opens up to its own znums: with znums 8, cell 8 is allowed
    // and cell 9 refused. A missing or non-numeric znums refuses every cell from 1 up.
    if (subtotalRow() && wholeGlobal("altu") == 1) {
        const Value own = itt.table().fieldIndex("znums") >= 0 ? itt.value("znums") : Value();
        may = cell <= (own.isNumber() ? static_cast<int>(own.number()) : 0);
    } else if (itemRow()) {
        // On an item row a cell that starts with either vendor mark stays shut even if its number
        // lies within the row's sizes. An unset mark is skipped.
        const std::string notAvailable = vendorMark("vnotavl"), noSize = vendorMark("vnosize");
        const bool marked = (!notAvailable.empty() && mark == notAvailable) || (!noSize.empty() && mark == noSize);
        may = !marked && cell <= sizesOfRow(itt);
    }
    // This comes last because it overrides a refusal above: on a spread row the size count alone
    // decides.
    if (spreadRow() && cell <= sizesOfRow(itt))
        may = true;
    if (!may)
        core::setGlobal("sku_cell", Value::numeric(0, 0));
    return may;
}

bool iwtant()
{
    iwstatus("", 0);
    keys({"tant"});
    return itemRow();
}

bool iwtape(int tape)
{
    iwstatus("tape", 0);
    keys({"tape"});
    remember("tapex", ("tape" + std::to_string(tape)).c_str());
    return itemRow();
}

bool iwtc()
{
    iwstatus("", 0);
    keys({"tc"});
    return itemRow();
}

bool iwtc_obr(int column)
{
    iwstatus("tc", column);
    const bool may = itemRow() && !textOf(Value::character(field("a"))).empty();
    if (may)
        keys({"tc"});
    return may;
}

bool iwtp()
{
    iwstatus("tp", 0);
    keys({"tp"});
    remember("tpcodex", "tpcode");
    remember("tpcostx", "tpcost");
    return itemRow();
}

bool iwtu()
{
    iwstatus("", 0);
    keysOff();
    remember("nztux", "nztu");
    return subtotalRow() && wholeGlobal("altu") == 1;
}

bool iwup()
{
    iwstatus("", 0);
    editionKeys("up");
    return vendorNumber("voverride") > 0 && core::globalFlag("altp") && itemRow() && !spreadRow();
}

// The two modes share only the edition program. With everyRow true it is called with true and
// nothing else happens; with false the one-time setup runs, guarded by the grid's lPropIni
// property.
void ittpropini(bool everyRow)
{
    const std::string look = "xxSRI" + core::vendorText("v_id");
    const bool edition = core::hasProgram(look);
    if (everyRow) {
        if (edition)
            core::callProcedure(look, {Value::logical(true)});
        return;
    }
    rt::WorkArea& itt = row();
    const Value grid = objectGlobal("osizerun");
    if (grid.isObject() && grid.objectRef()->hasProperty("lPropIni"))
        return;
    if (itt.table().fieldIndex("itt_recno") >= 0) {
        // Numbering moves the record pointer through the whole table, so the position is noted
        // first and put back, end of file included. Otherwise the grid would be left on the last
        // record.
        const uint32_t was = itt.recno();
        const bool atEnd = itt.eof();
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            itt.replace("itt_recno", Value::numeric(r, 0));
        }
        if (atEnd)
            itt.goEof();
        else
            itt.go(was);
    }
    if (edition)
        core::callProcedure(look);
    else if (grid.isObject())
        grid.objectRef()->setProperty("DynamicBackColor", Value::character(kSizeRunRowColours));
    // The guard is set last and only on a live grid; without one, the next call does the setup
    // again.
    if (grid.isObject())
        grid.objectRef()->addProperty("lPropIni", Value::logical(true));
}

// There is no guard on lPropIni here, so the look is applied again on each call.
void avbpropini(bool everyRow)
{
    const std::string look = "xxABI" + core::vendorText("v_id");
    const Value browse = objectGlobal("oavbbrow");
    if (core::hasProgram(look))
        core::callProcedure(look, {Value::logical(everyRow)});
    else if (browse.isObject())
        browse.objectRef()->setProperty("DynamicBackColor", Value::character(kAvailabilityRowColours));
    if (browse.isObject())
        browse.objectRef()->addProperty("lPropIni", Value::logical(true));
}

// Ratio entry ends on the row entry that finds altu at 1, not when altu is set. Starting from 2,
// the first entry leaves the markers and makes altu 1, which opens the subtotal rows; the next
// clears the markers and makes it 0.
bool iwhen()
{
    const Value grid = objectGlobal("osizerun");
    if (!grid.isObject() || !grid.objectRef()->hasProperty("lPropIni"))
        ittpropini();
    if (wholeGlobal("altu") == 1) {
        rt::WorkArea& itt = row();
        const uint32_t at = itt.recno();
        const bool atEnd = itt.eof();
        const Value saved = core::globalValue("lccurrent_itt_ccode_value");
        const bool restore = saved.isCharacter();
        const int code = itt.fieldIndex("itt_ccode");
        // The walk goes by record number, so it also reaches deleted rows, which are skipped
        // explicitly, and a changed itt_ccode cannot alter the order of the walk.
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            if (itt.deleted() || textOf(itt.value("zord")) != "3")
                continue;
            const Value v = itt.value(code);
            if (v.isCharacter() && hasRatioMarker(v.text()))
                itt.replace(code, restore ? saved : Value::character(""));
        }
        // The saved text is used up once; releasing it keeps a later ratio entry from putting back
        // an old value.
        if (restore)
            core::programRuntime().globals.release("lccurrent_itt_ccode_value");
        if (atEnd)
            itt.goEof();
        else
            itt.go(at);
    }
    // The count is lowered only after the check above and stops at 0, so further row entries leave
    // it there.
    core::setGlobal("altu", Value::numeric(std::max(0, wholeGlobal("altu") - 1), 0));
    refreshObject("lotoolbar");
    refreshObject("lolintoolbar");
    core::runVendorHook("itt_jpeg");
    ittpropini(true);
    workingLines();
    return itemRow() || subtotalRow();
}

} // namespace kw::orders
