#include "comm/comm_register.h"

// Vendor tables, start-up and exit; date keys; code names and list rows.
#include "comm/date_keys/register_date_keys.h"
#include "comm/lookups/register_code_rows.h"
#include "comm/vendor_tables/register_vendor_tables.h"

namespace kw::comm {

void registerComm(rt::ProcedureRegistry& registry, rt::FormRunner&)
{
    // Vendor tables, start-up and exit; date keys; code names and list rows.
    registerVendorTableProcedures(registry);
    registerDateKeyProcedures(registry);
    registerCodeRowProcedures(registry);
    // End of vendor tables, date keys, code names and list rows.
}

} // namespace kw::comm
