/*
 * Owns the one ProgramRuntime and connects the work areas, the command runner, the message
 * services and the menus to it. Several of these connections are pointers into that object, so
 * installProgramRuntime first takes down an earlier one, and removeProgramRuntime detaches the
 * work areas, runners and services before destroying it. The free functions reach the registry and
 * the globals through programRuntime(). Without a runtime the questions and reads answer false or
 * an empty text, while calls and registrations throw.
 */
#include "core/startup_runtime.h"

#include "core/language.h"
#include "core/menu_names.h"
#include "core/register_tables.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_command.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_functions.h"
#include "runtime/value/error.h"

#include <memory>

namespace kw::core {

namespace {

std::unique_ptr<ProgramRuntime>& slot()
{
    static std::unique_ptr<ProgramRuntime> r;
    return r;
}

// Looks at area 1 as it stands and does not open it, so the answer is empty while the table is
// closed or past its end.
std::string activeVendorFromTable()
{
    rt::WorkArea* ven = rt::workAreas().find(1);
    if (!ven || ven->eof())
        return {};
    const rt::Value v = ven->value("v_id");
    return v.isCharacter() ? v.text() : std::string{};
}

} // namespace

ProgramRuntime::ProgramRuntime() : interpreter(globals, registry, &rt::workAreas().data()) {}

ProgramRuntime& installProgramRuntime()
{
    // Assigning over a live runtime would destroy it while the work areas still point into it, so
    // the old one is taken down first.
    removeProgramRuntime();
    auto& r = slot();
    r = std::make_unique<ProgramRuntime>();
    r->registry.setFormRunner(&r->forms);
    r->interpreter.setWorkAreas(&rt::workAreas());
    registerCoreRoutines(r->registry);
    registerTableProcedures(r->registry);
    rt::workAreas().setLanguage(&r->globals, &r->interpreter);
    setUtilityFormRunner(&r->forms);
    r->interpreter.installAsCommandRunner();
    LanguageServices& ls = languageServices();
    ls.evaluator = &r->interpreter.evaluator();
    // The function is stored, not its result, so a later change of the vendor row shows at the
    // next call.
    ls.activeVendor = activeVendorFromTable;
    runMenusThrough(r->interpreter);
    // A filter read back with FILTER() carries its values as bound constants;
    // stored code that sets it again must be able to evaluate them.
    r->interpreter.evaluator().addFunctions(&rt::boundValueFunctions());
    r->interpreter.evaluator().addFunctions(&rt::keyFunctions());
    rt::installBrowseCommand(r->interpreter);
    return *r;
}

void removeProgramRuntime()
{
    auto& r = slot();
    if (!r)
        return;
    // Tables close while the globals and the interpreter they were given still exist. The runtime
    // itself goes last, after the pointers to it are cleared.
    rt::workAreas().closeAll();
    rt::workAreas().setLanguage(nullptr, nullptr);
    rt::setCommandRunner({});
    rt::setExpressionEvaluator({});
    setUtilityFormRunner(nullptr);
    languageServices() = LanguageServices{};
    r.reset();
}

ProgramRuntime& programRuntime()
{
    if (!slot())
        rt::throwNotAvailable("The program's runtime");
    return *slot();
}

bool hasProgramRuntime() { return slot() != nullptr; }

void addProcedure(std::string_view name, rt::ProcedureFn fn) { programRuntime().registry.add(name, std::move(fn)); }

void addProcedures(const std::vector<NamedProcedure>& procedures)
{
    for (const NamedProcedure& p : procedures)
        addProcedure(p.name, p.fn);
}

void addProgram(std::string_view name, rt::ProcedureFn fn) { programRuntime().registry.addProgram(name, std::move(fn)); }

bool hasProcedure(std::string_view name)
{
    return hasProgramRuntime() &&
           programRuntime().registry.findProcedure(rt::ProcedureRegistry::key(name)) != nullptr;
}

bool hasProgram(std::string_view name) { return hasProgramRuntime() && programRuntime().registry.exists(name); }

// A missing runtime throws before a missing name does. The name is checked ahead of the call so
// that the error can say which routine was asked for.
rt::Value callProcedure(std::string_view name, std::vector<rt::Value> args)
{
    ProgramRuntime& r = programRuntime();
    if (!hasProcedure(name))
        rt::throwNotAvailable("The routine " + std::string(name));
    return r.registry.call(r.interpreter.evaluator(), name, args);
}

void setPublic(std::string_view name, const rt::Value& v) { programRuntime().globals.setPublic(name, v); }

// A missing global and a missing runtime both read as false, so a caller cannot tell them from a
// global that holds false.
rt::Value globalValue(std::string_view name)
{
    if (!hasProgramRuntime())
        return rt::Value::logical(false);
    const rt::Globals::Cell* c = programRuntime().globals.find(name);
    return c ? c->value : rt::Value::logical(false);
}

bool globalFlag(std::string_view name)
{
    const rt::Value v = globalValue(name);
    return v.isLogical() && v.logical();
}

// The text comes back with its blanks, unlike that of vendorText.
std::string globalText(std::string_view name)
{
    const rt::Value v = globalValue(name);
    return v.isCharacter() ? v.text() : std::string{};
}

} // namespace kw::core
