#include "core/core_register.h"

#include "core/backup/register_backup.h"
#include "core/contacts/register_contacts.h"
#include "core/errors/register_errors.h"
#include "core/exchange/register_exchange.h"
#include "core/keys/register_keys.h"
#include "core/keys_discipline/register_keys.h"
#include "core/size_run/register_size_run.h"
#include "core/startup/main_window_plain.h"
#include "core/startup/startup.h"
#include "core/tables/register_tables.h"
#include "core/utilities/utilities_procedures.h"
#include "core/vendor_setup/register_vendor_setup.h"

namespace kw::core {

void registerCore(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    registerCoreRoutines(registry);
    registerTableProcedures(registry);
    registerKeyProcedures(registry);
    registerStartupProcedures(registry);
    registerKeyDiscipline(registry);
    // Vendor set-up, its hooks and the size-run support routines.
    registerVendorSetupProcedures(registry);
    registerSizeRunProcedures(registry);
    registerPlainMainWindow(forms);

    // The error handler and error log, guarded writes and backups, the
    // exchange log and the log exports.
    registerErrorProcedures(registry, forms);
    registerBackupProcedures(registry);
    registerExchangeProcedures(registry);
    // The address, contact and time lines, and the active customer.
    registerContactProcedures(registry);
}

} // namespace kw::core
