#include "comm/comm_register.h"

// Vendor tables, start-up and exit.
#include "comm/vendor_tables/register_vendor_tables.h"

namespace kw::comm {

void registerComm(rt::ProcedureRegistry& registry, rt::FormRunner&)
{
    // Vendor tables, start-up and exit.
    registerVendorTableProcedures(registry);
    // End of vendor tables, start-up and exit.
}

} // namespace kw::comm
