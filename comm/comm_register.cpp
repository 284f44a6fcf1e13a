#include "comm/comm_register.h"

#include "comm/export/export_names.h"
#include "comm/export/session_log_export.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

namespace {

// Export names and the session-log export.
void registerExports(rt::ProcedureRegistry& registry)
{
    registry.addTyped("EXPOFNAME", [](const rt::Value& what, rt::OptionalWholeArg kind, rt::OptionalTextArg folder) {
        return expofname(what, kind, folder);
    });
    registry.addTyped("BASE36INC", [](rt::TextArg value) { return base36inc(value); });
    registry.addTyped("EXPORT343", [] { export343(); });
}

} // namespace

void registerComm(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    (void)forms;
    registerExports(registry);
}

} // namespace kw::comm
