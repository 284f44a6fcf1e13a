/*
 * Passes stored texts to the interpreter, either line by line or as one program, and wraps both in
 * guarded forms that answer with a bool. The guarded forms add no checks of their own: they run
 * the plain runner inside runGuarded, so the rules for empty texts and argument counts hold there
 * too.
 */
#include "mainwindow/runners/outlook_runners.h"

#include "core/startup/startup_runtime.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "runtime/lang/interpreter.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/error.h"

namespace kw::mainwindow {

using rt::Value;

Value SingleLineCommandOutlook(std::string_view text, bool valueMode)
{
    // This holds in value mode as well, so an empty enable expression counts as true in
    // guardedCondition.
    if (text.empty())
        return Value::logical(true);
    return core::programRuntime().interpreter.runLines(text, valueMode);
}

void MultiLineCommandsOutlook(std::string_view text, std::vector<Value>& args)
{
    if (text.empty())
        return;
    // Checked before the run, so a call with too many arguments executes none of the text.
    if (args.size() > static_cast<size_t>(rt::Interpreter::kMaxProgramArgs))
        throw rt::RuntimeError(rt::err::TooManyArguments, "MultiLineCommandsOutlook takes at most ten arguments.");
    core::programRuntime().interpreter.runProgram(text, args, "MULTILINECOMMANDSOUTLOOK");
}

std::string Prop_Add_Outlook(QObject* target, std::string_view name, const Value& defaultValue)
{
    if (!target)
        throw rt::RuntimeError(rt::err::NotAnObject, "Prop_Add_Outlook needs an object.");
    // An existing property keeps its value; the default is used just when the property is created.
    if (!rt::objectHasProperty(target, name))
        rt::addObjectProperty(target, name, defaultValue);
    return std::string(name);
}

void Prop_Set_Outlook(QObject* target, std::string_view name, const Value& value)
{
    // Creates the property if needed and rejects a null target, so the assignment below has
    // something to set.
    Prop_Add_Outlook(target, name, value);
    rt::setObjectProperty(target, name, value);
}

void EditHeader()
{
    std::vector<Value> args{Value::character("C")};
    // Called without the gap handling, so a missing hdr_edit throws to the caller and the refresh
    // is not reached.
    callHook("hdr_edit", {}, args);
    refreshMainWindow();
}

// Other types count as false without an error, even a number such as 1.
bool isTrue(const Value& v) { return v.isLogical() && v.logical(); }

bool guardedCondition(std::string_view what, std::string_view expression)
{
    // Stays false when the run fails, because the assignment inside the lambda is then not
    // reached.
    bool holds = false;
    runGuarded(what, expression, [&] { holds = isTrue(SingleLineCommandOutlook(expression, true)); });
    return holds;
}

bool guardedCommands(std::string_view what, std::string_view text)
{
    return runGuarded(what, text, [&] { SingleLineCommandOutlook(text, false); });
}

bool guardedProgram(std::string_view what, std::string_view text, std::vector<Value>& args)
{
    return runGuarded(what, text, [&] { MultiLineCommandsOutlook(text, args); });
}

} // namespace kw::mainwindow
