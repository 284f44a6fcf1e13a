/*
 * Registers the main window's routines under the names by which they can be called. Each entry
 * unpacks the ProcedureCall, checks the arguments it insists on, calls the C++ routine and wraps
 * the outcome as a Value. Two helpers do the checking and throw before the routine starts. Most
 * routines without a result of their own answer logical true.
 */
#include "mainwindow/mainwindow_register.h"

#include "mainwindow/main_window/frm_mainscreen.h"
#include "mainwindow/main_window/outside_procedures.h"
#include "mainwindow/orders_list/set_header_vars.h"
#include "mainwindow/runners/outlook_runners.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

namespace kw::mainwindow {

using rt::Value;

namespace {

// A value that is no object and an object value that yields no QObject end in the same error, so a
// caller never gets null back.
QObject* objectArg(const Value& v, const char* routine)
{
    QObject* o = v.isObject() ? rt::toQObject(v) : nullptr;
    if (!o)
        throw rt::RuntimeError(rt::err::NotAnObject, std::string(routine) + " needs an object.");
    return o;
}

// Only character values pass; numbers and logicals are refused, not converted. The routine's name
// goes into the error.
std::string textArg(const Value& v, const char* routine)
{
    if (!v.isCharacter())
        rt::throwArgumentMismatch(routine);
    return v.text();
}

} // namespace

void registerMainWindow(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    registry.addTyped("SingleLineCommandOutlook", [](rt::ProcedureCall& c) {
        const Value& text = c.arg(0);
        // A logical in place of the text is accepted and runs as an empty text. The second
        // argument counts only when it is logical true.
        if (c.passed() == 0 || (!text.isCharacter() && !text.isLogical()))
            rt::throwArgumentMismatch("SingleLineCommandOutlook");
        const bool valueMode = c.arg(1).isLogical() && c.arg(1).logical();
        return SingleLineCommandOutlook(text.isCharacter() ? text.text() : std::string{}, valueMode);
    });
    registry.addTyped("MultiLineCommandsOutlook", [](rt::ProcedureCall& c) {
        const std::string text = textArg(c.arg(0), "MultiLineCommandsOutlook");
        std::vector<Value> args;
        // Starts at 1 because argument 0 is the text itself: with three passed, args holds two.
        for (int i = 1; i < c.passed(); ++i)
            args.push_back(c.arg(static_cast<size_t>(i)));
        MultiLineCommandsOutlook(text, args);
        // The runner works on copies, so what it changed is written back, shifted by one past the
        // text.
        for (size_t i = 0; i < args.size(); ++i)
            c.arg(i + 1) = args[i];
        return Value::logical(true);
    });
    registry.addTyped("Prop_Add_Outlook", [](rt::ProcedureCall& c) {
        return Value::character(
            Prop_Add_Outlook(objectArg(c.arg(0), "Prop_Add_Outlook"), textArg(c.arg(1), "Prop_Add_Outlook"), c.arg(2)));
    });
    registry.addTyped("Prop_Set_Outlook", [](rt::ProcedureCall& c) {
        Prop_Set_Outlook(objectArg(c.arg(0), "Prop_Set_Outlook"), textArg(c.arg(1), "Prop_Set_Outlook"), c.arg(2));
        return Value::logical(true);
    });
    // The row, column and click flags of the orders list are not used.
    registry.addTyped("EditHeader", [](rt::ProcedureCall&) {
        EditHeader();
        return Value::logical(true);
    });
    registry.addTyped("SetHeaderVars", [](rt::ProcedureCall& c) { return Value::logical(SetHeaderVars(c.arg(0))); });
    registry.addTyped("ExistingOrderRefresh", [] { ExistingOrderRefresh(); });
    // The tagger brings the orders list up to date through this name once
    // its window has closed.
    registry.addToLibrary("xxproxxx", "refreshexistingorders", [](rt::ProcedureCall&) {
        ExistingOrderRefresh();
        return Value::logical(true);
    });
    registry.addTyped("Create_MainScreen_ToolBar", [] { return rt::objectValue(Create_MainScreen_ToolBar()); });
    registry.addTyped("DataRefresh", [](rt::ProcedureCall& c) {
        // The second argument is optional: anything but text becomes an empty string, while a
        // first argument that is not text throws.
        DataRefresh(textArg(c.arg(0), "DataRefresh"), c.arg(1).isCharacter() ? c.arg(1).text() : std::string{});
        return Value::logical(true);
    });
    // The generic main window, for editions that bring no main screen of
    // their own.
    registerMainWindowForm(forms, "frm_mainscreen");
}

} // namespace kw::mainwindow
