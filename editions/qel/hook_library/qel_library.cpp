/*
 * Registers hooks in the xx_QEL library and runs routines by name. runByName goes through the
 * registry's general call, while runEntry and callHook look in one named library and invoke the
 * function found there directly. Each of them throws the not-available error when the name is not
 * found. handOff and callHook copy argument values back, so results left in the arguments reach
 * the caller.
 */
#include "editions/qel/hook_library/qel_library.h"

#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry.h"
#include "runtime/value/error.h"

#include <string>

namespace kw::editions::qel {

using rt::Value;

void addHook(rt::ProcedureRegistry& registry, std::string_view name, rt::ProcedureFn fn)
{
    registry.addToLibrary(kQelLibrary, name, std::move(fn));
}

Value runByName(std::string_view name, std::vector<Value>& args)
{
    core::ProgramRuntime& r = core::programRuntime();
    if (!core::hasProcedure(name))
        rt::throwNotAvailable("The routine " + std::string(name));
    return r.registry.call(r.interpreter.evaluator(), name, args);
}

Value runByName(std::string_view name)
{
    std::vector<Value> none;
    return runByName(name, none);
}

Value handOff(std::string_view program, rt::ProcedureCall& call, int count)
{
    std::vector<Value> args;
    for (int i = 0; i < count; ++i)
        args.push_back(call.arg(static_cast<size_t>(i)));
    Value result = runByName(program, args);
    // Arguments the caller left out are not written back: with a count of 4 and two passed, the
    // last two results are dropped.
    for (int i = 0; i < count && i < call.passed(); ++i)
        call.arg(static_cast<size_t>(i)) = args[static_cast<size_t>(i)];
    return result;
}

// The arguments are taken by value, so whatever the entry leaves in them is lost; only its return
// value comes back.
Value runEntry(std::string_view program, std::string_view entry, std::vector<Value> args)
{
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(program, entry);
    if (!fn)
        rt::throwNotAvailable("The entry " + std::string(entry) + " of " + std::string(program));
    rt::ProcedureCall call(r.interpreter.evaluator(), args, {});
    return (*fn)(call);
}

Value callHook(std::string_view hook, std::vector<Value>& args)
{
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(kQelLibrary, hook);
    if (!fn)
        rt::throwNotAvailable("The hook " + std::string(hook) + " in " + kQelLibrary);
    rt::ProcedureCall call(r.interpreter.evaluator(), args, std::vector<bool>(args.size(), true));
    Value result = (*fn)(call);
    // The call holds its own arguments, so changes are copied out by position, up to the shorter
    // of the two lists.
    for (size_t i = 0; i < args.size() && i < call.args().size(); ++i)
        args[i] = call.args()[i];
    return result;
}

Value callHook(std::string_view hook)
{
    std::vector<Value> none;
    return callHook(hook, none);
}

} // namespace kw::editions::qel
