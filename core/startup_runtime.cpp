#include "core/startup_runtime.h"

#include "core/language.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::core {

namespace {

std::unique_ptr<ProgramRuntime>& slot()
{
    static std::unique_ptr<ProgramRuntime> r;
    return r;
}

std::string activeVendorFromTable()
{
    rt::WorkArea* ven = rt::workAreas().find(1);
    if (!ven || ven->eof())
        return {};
    const rt::Value v = ven->value("v_id");
    return v.isCharacter() ? v.text() : std::string{};
}

} // namespace

void StoreGlobals::set(std::string_view name, const rt::Value& v)
{
    // NAME and TO variables outlive the routine that ran the form.
    if (g_.exists(name))
        g_.assign(name, v);
    else
        g_.setPublic(name, v);
}

ProgramRuntime::ProgramRuntime() : evaluator(globals, &rt::workAreas().data()) {}

ProgramRuntime& installProgramRuntime()
{
    removeProgramRuntime();
    auto& r = slot();
    r = std::make_unique<ProgramRuntime>();
    r->procedures.add(utilityProcedures());
    r->procedures.add(messageProcedures());
    r->evaluator.setProcedures(&r->procedures);
    rt::workAreas().setLanguage(&r->globals, &r->procedures);
    setUtilityFormRunner(&r->forms);
    LanguageServices& ls = languageServices();
    ls.evaluator = &r->evaluator;
    ls.activeVendor = activeVendorFromTable;
    return *r;
}

void removeProgramRuntime()
{
    auto& r = slot();
    if (!r)
        return;
    rt::workAreas().closeAll();
    rt::workAreas().setLanguage(nullptr, nullptr);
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

void addProcedure(std::string_view name, rt::ProcedureFn fn)
{
    programRuntime().procedures.add({NamedProcedure{rt::upperName(name), std::move(fn)}});
}

void addProcedures(const std::vector<NamedProcedure>& procedures) { programRuntime().procedures.add(procedures); }

bool hasProcedure(std::string_view name)
{
    return hasProgramRuntime() && programRuntime().procedures.findProcedure(rt::upperName(name)) != nullptr;
}

rt::Value callProcedure(std::string_view name, std::vector<rt::Value> args)
{
    ProgramRuntime& r = programRuntime();
    const rt::ProcedureFn* fn = r.procedures.findProcedure(rt::upperName(name));
    if (!fn)
        rt::throwNotAvailable("The routine " + std::string(name));
    std::vector<bool> byRef(args.size(), false);
    rt::ProcedureCall call(r.evaluator, std::move(args), std::move(byRef));
    return (*fn)(call);
}

void setPublic(std::string_view name, const rt::Value& v) { programRuntime().globals.setPublic(name, v); }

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
