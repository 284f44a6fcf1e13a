/*
 * Makes the list-view set-up's C++ routines callable by name from code kept in data. Each entry is
 * a lambda that turns the call's values into C++ arguments, calls the routine and wraps its
 * answer, if it has one, as a value. Simple signatures leave the conversion to the typed
 * parameters; entries taking a ProcedureCall read their values by position instead. Screen objects
 * pass through objectArg, so a wrong object stops the call before the routine starts.
 */
#include "lists/listview_setup/register_listview_setup.h"

#include "core/startup/startup_runtime.h"
#include "lists/listview/cnt_navigation.h"
#include "lists/listview/filter_values.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/font_codes.h"
#include "lists/listview_setup/listview_columns.h"
#include "lists/listview_setup/listview_ledger.h"
#include "lists/listview_setup/listview_setup.h"
#include "lists/listview_setup/object_utilities.h"
#include "lists/listview_setup/programmer_message.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/object_ref.h"

namespace kw::lists {

using rt::ProcedureCall;
using rt::Value;

namespace {

// A value of another type reads as empty text here and as false in flag, so a wrong type raises no
// error.
std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }
bool flag(const Value& v) { return v.isLogical() && v.logical(); }

// A screen object of the kind the routine needs; anything else is a data
// type mismatch naming it.
template <typename T>
T& objectArg(const Value& v, std::string_view routine)
{
    // A value that is no object and an object of another class both end as a null pointer here, so
    // one test covers both.
    T* o = qobject_cast<T*>(rt::toQObject(v));
    if (!o)
        rt::throwArgumentMismatch(routine);
    return *o;
}

} // namespace

void registerListViewSetup(rt::ProcedureRegistry& r)
{
    r.addTyped("listview_setup", [](ProcedureCall& c) {
        ListViewSetup s;
        s.list = text(c.arg(1));
        s.source = text(c.arg(2));
        s.openText = text(c.arg(3));
        s.interfaceText = text(c.arg(4));
        s.closeText = text(c.arg(5));
        // Anything but text keeps the default kind of ListViewSetup, "ListView".
        if (c.arg(6).isCharacter())
            s.kind = c.arg(6).text();
        s.noFocus = flag(c.arg(7));
        s.vendor = text(c.arg(8));
        // The application key and the root are taken and not used.
        listview_setup(objectArg<QWidget>(c.arg(0), "listview_setup"), s);
    });
    r.addTyped("listview_columns", [](const Value& host, rt::TextArg list) {
        listview_columns(objectArg<cnt_navigation>(host, "listview_columns"), list.value);
    });
    r.addTyped("listview_colorthemes", [](rt::OptionalTextArg element, rt::OptionalTextArg theme) {
        return Value::numeric(listview_colorthemes(element.value, theme.value), 0);
    });
    r.addTyped("listview_ledger", [](const Value& list, rt::OptionalWholeArg rows) {
        listview_ledger(objectArg<ole_listview>(list, "listview_ledger"), rows);
    });
    r.addTyped("listview_prechecks",
               [](const Value& target) { listview_prechecks(objectArg<QWidget>(target, "listview_prechecks")); });
    r.addTyped("fivechar_tofontindex",
               [](rt::TextArg code) { return Value::numeric(fivechar_tofontindex(code.value), 0); });
    r.addTyped("fontindex_tofivechar",
               [](rt::WholeArg index) { return Value::character(fontindex_tofivechar(index)); });
    r.addTyped("fontindex_change", [](rt::WholeArg index, rt::TextArg change) {
        return Value::numeric(fontindex_change(index, change.value), 0);
    });
    r.addTyped("find_target_form", [](const Value& object) {
        return rt::objectValue(find_target_form(&objectArg<QObject>(object, "find_target_form")));
    });
    r.addTyped("prop_add", [](const Value& object, rt::TextArg name, const Value& defaultValue) {
        return Value::character(prop_add(&objectArg<QObject>(object, "prop_add"), name.value, defaultValue));
    });
    r.addTyped("singlelinecommands", [](rt::OptionalTextArg commands) { singlelinecommands(commands.value); });
    r.addTyped("multilinecommands", [](ProcedureCall& c) {
        // Argument 0 is the code, the rest are its parameters. The min keeps the start within
        // range when nothing was passed. With three arguments, args holds two, and args[0] is
        // written back to argument 1 below, so changes made by the code reach the caller.
        std::vector<Value> args(c.args().begin() + std::min<size_t>(1, c.args().size()), c.args().end());
        multilinecommands(text(c.arg(0)), args);
        for (size_t i = 0; i < args.size(); ++i)
            c.arg(i + 1) = args[i];
    });
    r.addTyped("listview_filtervalues", [](rt::WholeArg number) { rebuildFilterValues(number); });
    r.addTyped("programmer_message", [](ProcedureCall& c) {
        // An empty value (false, zero, blanks) is none, as EMPTY() sees it.
        const Value& value = c.arg(1);
        // Zero and false end as an empty string, which shows the text alone; 12 is turned into
        // text and quoted. Blank text passes this test and is dropped by the trim in
        // programmer_message.
        const bool given =
            c.passed() > 1 && !(value.isLogical() && !value.logical()) && !(value.isNumber() && value.number() == 0);
        programmer_message(text(c.arg(0)), given ? rt::valueText(value, c.evaluator().settings()) : std::string());
    });
}

} // namespace kw::lists
