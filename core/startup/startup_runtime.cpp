/*
 * Builds the set of globals, registry, interpreter and forms that the program's stored code runs
 * on, and keeps it in a slot of the current runtime object. Constructing a ProgramRuntime points
 * shared services such as the work areas, the language services and the command runner at its
 * members, and destroying it takes these pointers back. The free functions reach it through
 * programRuntime(), which throws while nothing is installed; the presence tests and the reads of
 * globals answer false or blank instead.
 */
#include "core/startup/startup_runtime.h"

#include "core/core_register.h"
#include "core/messages/language.h"
#include "core/messages/menu_names.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_system.h"
#include "runtime/report/report_register.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_command.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_functions.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

#include <memory>

namespace kw::core {

namespace {

struct ProgramRuntimeSlot {
    std::unique_ptr<ProgramRuntime> runtime;
};

std::unique_ptr<ProgramRuntime>& slot() { return rt::Runtime::current().service<ProgramRuntimeSlot>().runtime; }

// Looks at the vendor area as it stands: a table that is not open, or is at end of file, gives ""
// and is not opened here, unlike in vendorField().
std::string activeVendorFromTable()
{
    rt::WorkArea* ven = rt::workAreas().find(kVendorArea);
    if (!ven || ven->eof())
        return {};
    const rt::Value v = ven->value("v_id");
    return v.isCharacter() ? v.text() : std::string{};
}

} // namespace

// The body runs after every member is constructed, so the address of forms can be handed out
// although it is declared last. The addresses stay good because the class cannot be copied.
ProgramRuntime::ProgramRuntime() : interpreter(globals, registry, &rt::workAreas().data())
{
    registry.setFormRunner(&forms);
    interpreter.setWorkAreas(&rt::workAreas());
    registerCore(registry, forms);
    rt::workAreas().setLanguage(&globals, &interpreter);
    setUtilityFormRunner(&forms);
    rt::installAsCommandRunner(interpreter);
    LanguageServices& ls = languageServices();
    ls.evaluator = &interpreter.evaluator();
    ls.activeVendor = activeVendorFromTable;
    runMenusThrough(interpreter);
    rt::installReportCommands();
    // A filter read back with FILTER() carries its values as bound constants;
    // stored code that sets it again must be able to evaluate them.
    interpreter.evaluator().addFunctions(&rt::boundValueFunctions());
    interpreter.evaluator().addFunctions(&rt::keyFunctions());
    rt::installBrowseCommand(interpreter);
}

// Runs before the members are destroyed, so the work areas close while the globals and interpreter
// they point at still exist; only then are the pointers cleared.
ProgramRuntime::~ProgramRuntime()
{
    rt::workAreas().closeAll();
    rt::workAreas().setLanguage(nullptr, nullptr);
    rt::setCommandRunner({});
    rt::removeReportCommands();
    rt::setExpressionEvaluator({});
    setUtilityFormRunner(nullptr);
    languageServices() = LanguageServices{};
    // Set by the lists of this program; must not outlive it.
    setExportExtensionsSource(nullptr);
}

ProgramRuntime& installProgramRuntime()
{
    auto& r = slot();
    // The old runtime must go first: its destructor clears the shared hooks, and run after the new
    // constructor it would unhook the new runtime.
    r.reset();
    r = std::make_unique<ProgramRuntime>();
    return *r;
}

void removeProgramRuntime()
{
    if (rt::Runtime* current = rt::Runtime::currentOrNull())
        current->service<ProgramRuntimeSlot>().runtime.reset();
}

ProgramRuntime& programRuntime()
{
    rt::Runtime* current = rt::Runtime::currentOrNull();
    ProgramRuntime* r = current ? current->service<ProgramRuntimeSlot>().runtime.get() : nullptr;
    if (!r)
        rt::throwNotAvailable("The program's runtime");
    return *r;
}

bool hasProgramRuntime()
{
    rt::Runtime* current = rt::Runtime::currentOrNull();
    return current && current->service<ProgramRuntimeSlot>().runtime != nullptr;
}

void addProcedure(std::string_view name, rt::ProcedureFn fn) { programRuntime().registry.add(name, std::move(fn)); }

void addProcedures(const std::vector<NamedProcedure>& procedures)
{
    for (const NamedProcedure& p : procedures)
        addProcedure(p.name, p.fn);
}

void addProgram(std::string_view name, rt::ProcedureFn fn)
{
    programRuntime().registry.addProgram(name, std::move(fn));
}

bool hasProcedure(std::string_view name)
{
    // The first test guards the second, since programRuntime() throws when there is no runtime.
    return hasProgramRuntime() && programRuntime().registry.findProcedure(rt::ProcedureRegistry::key(name)) != nullptr;
}

bool hasProgram(std::string_view name) { return hasProgramRuntime() && programRuntime().registry.exists(name); }

rt::Value callProcedure(std::string_view name, std::vector<rt::Value> args)
{
    ProgramRuntime& r = programRuntime();
    if (!hasProcedure(name))
        rt::throwNotAvailable("The routine " + std::string(name));
    return r.registry.call(r.interpreter.evaluator(), name, args);
}

void setPublic(std::string_view name, const rt::Value& v) { programRuntime().globals.setPublic(name, v); }

// A missing runtime and an unknown name both read as logical false, so globalFlag() gives false
// and globalText() gives "" without tests of their own.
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

std::string globalText(std::string_view name)
{
    const rt::Value v = globalValue(name);
    return v.isCharacter() ? v.text() : std::string{};
}

} // namespace kw::core
