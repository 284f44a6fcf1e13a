#include "core/core_register.h"

#include "core/keys/register_keys.h"
#include "core/keys_discipline/register_keys.h"
#include "core/startup/main_window_plain.h"
#include "core/startup/startup.h"
#include "core/tables/register_tables.h"
#include "core/utilities/utilities_procedures.h"

namespace kw::core {

void registerCore(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    registerCoreRoutines(registry);
    registerTableProcedures(registry);
    registerKeyProcedures(registry);
    registerStartupProcedures(registry);
    registerKeyDiscipline(registry);
    registerPlainMainWindow(forms);
}

} // namespace kw::core
