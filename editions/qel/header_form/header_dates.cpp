/*
 * Fills global values of the order header that follow from a picked list row or from another date.
 * Callers reach it by name through the library xxHsdQel, with a word that is trimmed and
 * upper-cased before it is compared, and results go back through the shared globals. The pick must
 * already be the list's current row when GETADDVALS runs, because the handlers read that row and
 * get no row argument. Nothing here is reachable by name until registerHeaderDates has run.
 */
#include "editions/qel/header_form/header_dates.h"

#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/built_lists.h"
#include "runtime/expr/registry.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

// A date value with julian day 0 is an empty date, so it counts as missing just like a value of
// another type.
bool noDate(const Value& v) { return !v.isDate() || v.julianDay() == 0; }

std::string upper(std::string_view word) { return rt::upperAscii(rt::trimmed(word)); }

// The cell of the list's current row, or nothing when no row is current.
struct PickedRow {
    BuiltList list;
    int row = 0;
    Value cell(int col) const { return row > 0 ? listCell(list, row, col) : Value(); }
    // A cell that holds no text, or no current row at all, gives an empty character value, so the
    // globals filled from here stay of character type.
    Value text(int col) const
    {
        const Value v = cell(col);
        return Value::character(v.isCharacter() ? rt::trimmed(v.text()) : std::string{});
    }
};

PickedRow picked(const char* listId)
{
    PickedRow p{builtList(listId), 0};
    p.row = currentRow(p.list);
    return p;
}

void programValues()
{
    const PickedRow p = picked("_3GD0K8WDW");
    // An emptied program id must also empty what came with it, even while a row is still current
    // in the list; otherwise the level, discount and terms of the former program would stay on the
    // order.
    const bool none = p.row == 0 || rt::trimmed(core::globalText("oxspid")).empty();
    core::setGlobal("oxsplevel", none ? Value::character("") : p.text(4));
    core::setGlobal("oxspddesc", none ? Value::character("") : p.text(5));
    core::setGlobal("oxsptdesc", none ? Value::character("") : p.text(6));
}

void productListValues()
{
    const PickedRow p = picked("_3DY0MNSR2");
    // Without a current row the values of the earlier pick stay as they are, unlike programValues,
    // which blanks its three.
    if (p.row == 0)
        return;
    core::setGlobal("oxsub_name", p.text(7));
    core::setGlobal("oxsub_note", p.text(6));
    core::setGlobal("oxsub_po", p.text(4));
    const Value submitted = p.cell(3);
    // A cell of another type becomes an empty value of the expected type. An empty oxsub_sdat is
    // what headerKeyEnabled and headerGotFocus later read as no request date.
    core::setGlobal("oxsub_date", submitted.isDateTime() ? submitted : Value::dateTime(0));
    const Value requested = p.cell(5);
    core::setGlobal("oxsub_sdat", requested.isDate() ? requested : Value::date(0));
}

} // namespace

void headerLoadDates()
{
    if (core::globalFlag("o_notsent") && noDate(core::globalValue("oxsdate")))
        core::setGlobal("oxsdate", Value::date(core::todayJulian()));
}

bool headerAddValues(std::string_view word)
{
    const std::string w = upper(word);
    if (w == "ORDERTYPE") {
        core::setGlobal("oxordtyp", Value::character(rt::trimmed(core::globalText("oxotpcode"))));
    } else if (w == "HDRPROGRAMS") {
        programValues();
    } else if (w == "PICKALIST") {
        productListValues();
    } else if (w == "START") {
        const Value start = core::globalValue("oxsdate");
        // A date already entered is kept: with a start of 10 March, an empty ship-by and a promise
        // of 20 March, ship-by becomes 10 March and the promise stays.
        if (!noDate(start))
            for (const char* later : {"oxshipby", "oxpromdt"})
                if (noDate(core::globalValue(later)))
                    core::setGlobal(later, start);
    }
    return true;
}

void headerGotFocus(std::string_view word)
{
    if (upper(word) != "LISTDATE")
        return;
    const Value requested = core::globalValue("oxsub_sdat");
    // This overwrites a start date already entered, but leaves ship-by and promise alone; those
    // follow when GETADDVALS runs with START.
    if (!noDate(requested))
        core::setGlobal("oxsdate", requested);
}

void registerHeaderDates(rt::ProcedureRegistry& r)
{
    const auto word = [](rt::ProcedureCall& c) { return c.arg(0).isCharacter() ? c.arg(0).text() : std::string{}; };
    r.addToLibrary("xxHsdQel", "GetDates", [word](rt::ProcedureCall& c) {
        if (upper(word(c)) == "LOAD")
            headerLoadDates();
        return Value::logical(true);
    });
    r.addToLibrary("xxHsdQel", "GETADDVALS",
                   [word](rt::ProcedureCall& c) { return Value::logical(headerAddValues(word(c))); });
    r.addToLibrary("xxHsdQel", "GETADDDESC", [](rt::ProcedureCall&) { return Value::logical(true); });
    r.addToLibrary("xxHsdQel", "GOTFOCUS", [word](rt::ProcedureCall& c) {
        headerGotFocus(word(c));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
