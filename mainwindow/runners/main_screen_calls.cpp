/*
 * Calls procedures, hooks and forms by name and sorts their failures into gaps, which are reported
 * and passed over, and other errors, which go on to the caller. The wrappers share one set of
 * names already reported, kept as a service of the current runtime, so a gap found through one of
 * them is not reported again through another under the same name. callHook is the exception: it
 * throws for a missing hook and leaves the choice to its caller.
 */
#include "mainwindow/runners/main_screen_calls.h"

#include "core/startup/loop_state.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/expr/registry.h"
#include "runtime/lang/interpreter.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

#include <set>

namespace kw::mainwindow {

using rt::Value;

namespace {

struct ShownGaps {
    std::set<std::string> names;
};

ShownGaps& gaps() { return rt::Runtime::current().service<ShownGaps>(); }

std::string key(std::string_view name) { return rt::ProcedureRegistry::key(name); }

void showGap(std::string_view name, const rt::RuntimeError& e)
{
    // The insertion succeeds just for a name not seen before, which makes it both the test and the
    // record.
    if (gaps().names.insert(key(name)).second)
        core::reportError(e);
}

} // namespace

Value callOutside(std::string_view name, std::vector<Value> args)
{
    try {
        return core::callProcedure(name, std::move(args));
    } catch (const rt::RuntimeError& e) {
        // The second test tells apart two sources of the same error. If the named routine exists,
        // the error came from something it called, and hiding it would make a half-finished run
        // look like a missing routine.
        if (e.number() != rt::err::NotAvailable || core::hasProcedure(name))
            throw;
        showGap(name, e);
        return Value();
    }
}

void reportingGap(std::string_view name, const std::function<void()>& step)
{
    try {
        step();
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::err::NotAvailable)
            throw;
        showGap(name, e);
    }
}

void doFormOutside(std::string_view form, std::vector<Value> args)
{
    rt::FormRunner& forms = core::programRuntime().forms;
    if (!forms.hasForm(std::string(form))) {
        try {
            // Thrown and caught on the spot to obtain the runtime's own error for the form name,
            // in the shape showGap takes.
            rt::throwNotAvailable(std::string(form));
        } catch (const rt::RuntimeError& e) {
            showGap(form, e);
        }
        return;
    }
    rt::DoFormOptions o;
    o.args = std::move(args);
    forms.doForm(std::string(form), std::move(o));
}

Value callHook(std::string_view name, std::string_view library, std::vector<Value>& args)
{
    rt::Interpreter& in = core::programRuntime().interpreter;
    const std::string k = key(name);
    // The lookup comes before the call, so an absent hook is reported under its own name and
    // library.
    const bool present = library.empty() ? in.findProcedure(k) != nullptr : in.registry().findIn(library, k) != nullptr;
    if (!present)
        rt::throwNotAvailable(library.empty() ? std::string(name) : std::string(name) + " in " + std::string(library));
    return in.callByName(std::string(name), std::string(library), args, {});
}

Value callHookOutside(std::string_view name, std::string_view library, std::vector<Value> args)
{
    try {
        return callHook(name, library, args);
    } catch (const rt::RuntimeError& e) {
        // Unlike callOutside, this does not check whether the hook exists, so a "not available"
        // raised inside a running hook is also shown as a gap.
        if (e.number() != rt::err::NotAvailable)
            throw;
        showGap(std::string(name) + " " + std::string(library), e);
        return Value();
    }
}

std::string vendorLibrary() { return "xx_" + core::vendorText("vp_id"); }

QObject* mainWindowObject()
{
    // Tested first because the globals are reached through the program runtime; callers get null
    // until there is one.
    if (!core::hasProgramRuntime())
        return nullptr;
    const Value v = core::globalValue("go_scr");
    return v.isObject() ? rt::toQObject(v) : nullptr;
}

void refreshMainWindow()
{
    if (QObject* w = mainWindowObject()) {
        std::vector<Value> none;
        rt::callObjectMethod(w, "Refresh", none);
    }
}

void forgetShownGaps() { gaps().names.clear(); }

} // namespace kw::mainwindow
