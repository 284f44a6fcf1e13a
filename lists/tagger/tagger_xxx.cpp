/*
 * Runs the tagger form and turns its answer into plain text, then brings the main window up to
 * date. Both overloads end in the one taking a list of values, and the refresh follows each run of
 * the form, whatever it answered. The main window's parts are reached by name at run time, so a
 * missing one is passed over.
 */
#include "lists/tagger/tagger_xxx.h"

#include "core/startup/startup_runtime.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/tagger_parameter_text.h"
#include "runtime/expr/registry.h"
#include "runtime/lang/interpreter.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kRefreshProgram = "xxproxxx";
constexpr const char* kRefreshProcedure = "refreshexistingorders";

// A member reached by a path of names below root; nullptr when any is missing.
QObject* memberAt(QObject* root, std::initializer_list<const char*> path)
{
    // Each step tests the result of the one before, so a missing link ends the walk; a miss on the
    // last name comes back through the final return.
    QObject* at = root;
    for (const char* name : path) {
        if (!at)
            return nullptr;
        at = rt::findChildByName(at, name);
    }
    return at;
}

void refreshMember(QObject* member)
{
    std::vector<Value> none;
    if (member && rt::objectHasMethod(member, "Refresh"))
        rt::callObjectMethod(member, "Refresh", none);
}

} // namespace

std::string tagger_xxx(const std::vector<Value>& args)
{
    rt::DoFormOptions o;
    // Just the one-text form is split into items; any other list goes to the form unchanged.
    o.args = isTaggerParameterText(args) ? readTaggerParameterText(args[0].text()) : args;
    const Value result = core::programRuntime().forms.doForm(kTaggerFormName, std::move(o));
    refreshMainWindowAfterTagger();
    return result.isCharacter() ? result.text() : std::string();
}

std::string tagger_xxx(const TaggerArguments& args) { return tagger_xxx(args.values()); }

void refreshMainWindowAfterTagger()
{
    QObject* screen = rt::toQObject(core::globalValue("go_scr"));
    if (!screen)
        return;
    QObject* customer = memberAt(screen, {"cntmainbase", "cntcurrentcustomer", "olewebcust"});
    // Without this pane the procedure is not run either.
    if (!customer)
        return;
    // The user's choice is made: a failing refresh is reported and the
    // result still goes to the caller.
    rt::reportingUiErrors([] {
        rt::Interpreter& in = core::programRuntime().interpreter;
        // Looked up first, so that the reported error names both the procedure and its program.
        if (!in.registry().findIn(kRefreshProgram, kRefreshProcedure))
            rt::throwNotAvailable(std::string(kRefreshProcedure) + " in " + kRefreshProgram);
        std::vector<Value> none;
        in.callByName(kRefreshProcedure, kRefreshProgram, none, {});
    });
    // Guarded apart from the procedure, so that an error there does not keep the panes from being
    // read again.
    rt::reportingUiErrors([customer] { refreshMember(customer); });
    rt::reportingUiErrors([screen] {
        refreshMember(memberAt(screen, {"cntmainbase", "cntcurrentorder", "oleweborder"}));
        refreshMember(memberAt(screen, {"cntmainbase", "outlookbar"}));
    });
}

} // namespace kw::lists
