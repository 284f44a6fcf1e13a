/*
 * Decides whether the active edition replaces a step, and runs the replacement. ven_lib checks the
 * name against the global hook list and then against the procedure registry, and answers with
 * text; runHookAnswer parses that text again to find the procedure and call it. The hook list and
 * the vendor row must therefore be loaded first, or hooks are not found.
 */
#include "core/vendor_setup/vendor_hooks.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/expr/evaluator.h"
#include "runtime/value/text_case.h"

namespace kw::core {

using rt::Value;

namespace {

// For a string of blanks only, the search gives npos and npos + 1 wraps to 0, so everything is
// erased. Leading blanks stay.
std::string rightTrimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Does the hook list name the hook (already trimmed and upper case)?
bool listNames(const std::string& wanted)
{
    const rt::Globals::Cell* list = programRuntime().globals.find(kHookListName);
    if (!list || !list->value.isArray())
        return false;
    const rt::ArrayValue& a = *list->value.arrayRef();
    for (int i = 1; i <= a.size(); ++i) {
        const Value& v = a.element(i);
        if (v.isCharacter() && rt::upperAscii(rightTrimmed(v.text())) == wanted)
            return true;
    }
    return false;
}

struct HookTarget {
    std::string library; // "" for a program run by its own name
    std::string name;
};

// Splits "ven_rel in xx_ab" into library "xx_ab" and name "ven_rel". The search runs on an
// upper-case copy, while the parts are cut from the original at the same positions.
HookTarget targetOf(const std::string& answer)
{
    const std::string u = rt::upperAscii(answer);
    const size_t in = u.find(" IN ");
    if (in == std::string::npos)
        return {{}, trimmed(answer)};
    return {trimmed(answer.substr(in + 4)), trimmed(answer.substr(0, in))};
}

const rt::ProcedureFn* findTarget(const HookTarget& t)
{
    const rt::ProcedureRegistry& r = programRuntime().registry;
    if (t.library.empty())
        return r.findProcedure(rt::ProcedureRegistry::key(t.name));
    return r.findIn(t.library, t.name);
}

} // namespace

std::string hookLibraryName() { return "xx_" + vendorText("vp_id"); }

std::string ven_lib(std::string_view hook)
{
    const std::string name = trimmed(hook);
    if (name.empty() || !listNames(rt::upperAscii(name)))
        return {};
    std::string answer = name + " in " + hookLibraryName();
    // "avl_test1 in xx_ab" becomes "avl_test1", which has no " in " part and is looked up as a
    // program of its own.
    if (globalFlag("zz_kwl_dev") && rt::upperAscii(answer.substr(0, 8)) == "AVL_TEST")
        answer = answer.substr(0, 9);
    return findTarget(targetOf(answer)) ? answer : std::string{};
}

Value runHookAnswer(const std::string& answer, std::vector<Value>& args)
{
    const HookTarget t = targetOf(answer);
    const rt::ProcedureFn* fn = findTarget(t);
    if (!fn)
        rt::throwProgramNotFound(t.name);
    rt::ProcedureCall call(programRuntime().interpreter.evaluator(), args, std::vector<bool>(args.size(), true));
    Value result = (*fn)(call);
    // Copies the hook's changes back to the caller; both sizes are checked in case the argument
    // lists differ in length.
    for (size_t i = 0; i < args.size() && i < call.args().size(); ++i)
        args[i] = call.args()[i];
    return result;
}

std::optional<Value> runVendorHook(std::string_view hook, std::vector<Value>& args)
{
    const std::string answer = ven_lib(hook);
    if (answer.empty())
        return std::nullopt;
    // A hook that ran always yields an engaged optional, whatever it returned, so "no hook" stays
    // distinct from an empty result.
    return runHookAnswer(answer, args);
}

std::optional<Value> runVendorHook(std::string_view hook)
{
    std::vector<Value> none;
    return runVendorHook(hook, none);
}

} // namespace kw::core
