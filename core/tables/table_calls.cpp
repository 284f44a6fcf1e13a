/*
 * Runs routines of other parts of the system by name, through the resolver that the work areas
 * hold. Each call gets a fresh evaluator over the shared globals and data. The notices go the same
 * way but first ask whether their routine is registered, and the direct window calls first ask
 * whether there is a user interface, so a run without either continues silently.
 */
#include "core/tables/table_calls.h"

#include "runtime/expr/evaluator.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

namespace kw::core {

namespace {

// Null means either that no resolver is set or that it lacks the name. The name is upper-cased
// first, so callers may write it in any case.
const rt::ProcedureFn* lookUp(std::string_view name)
{
    const rt::ProcedureResolver* r = rt::workAreas().procedures();
    return r ? r->findProcedure(rt::upperName(name)) : nullptr;
}

} // namespace

bool isRegistered(std::string_view name) { return lookUp(name) != nullptr; }

rt::Value callByName(std::string_view name, std::vector<rt::Value> args)
{
    const rt::ProcedureFn* fn = lookUp(name);
    if (!fn)
        rt::throwNotAvailable("The routine " + std::string(name));
    rt::WorkAreas& areas = rt::workAreas();
    rt::Evaluator ev(areas.globals(), &areas.data());
    ev.setProcedures(areas.procedures());
    std::vector<bool> byRef(args.size(), false);
    rt::ProcedureCall call(ev, std::move(args), std::move(byRef));
    return (*fn)(call);
}

std::vector<rt::Value> callByNameReading(std::string_view name, std::vector<rt::Value> args)
{
    const rt::ProcedureFn* fn = lookUp(name);
    if (!fn)
        rt::throwNotAvailable("The routine " + std::string(name));
    rt::WorkAreas& areas = rt::workAreas();
    rt::Evaluator ev(areas.globals(), &areas.data());
    ev.setProcedures(areas.procedures());
    // Marking each argument as by reference is what lets the routine's assignments show up in
    // call.args() below; callByName passes false for them.
    std::vector<bool> byRef(args.size(), true);
    rt::ProcedureCall call(ev, std::move(args), std::move(byRef));
    (*fn)(call);
    return call.args();
}

void noticeWait(std::string_view key, std::string_view before, std::string_view after)
{
    if (isRegistered("waitwin"))
        callByName("waitwin", {rt::Value::character(key), rt::Value::character(before), rt::Value::character(after)});
}

void noticeStatus(std::string_view key, std::string_view before, std::string_view after)
{
    // The empty second value holds a position, so that before and after arrive as the third and
    // fourth arguments.
    if (isRegistered("setmess"))
        callByName("setmess",
                   {rt::Value::character(key), rt::Value(), rt::Value::character(before), rt::Value::character(after)});
}

void clearWait()
{
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

void clearStatus()
{
    if (rt::hasUi())
        rt::ui().setStatus({});
}

void plainWait(const std::string& text)
{
    if (rt::hasUi()) {
        rt::WaitWindowRequest r;
        r.text = text;
        r.noWait = true;
        rt::ui().waitWindow(r);
    }
}

} // namespace kw::core
