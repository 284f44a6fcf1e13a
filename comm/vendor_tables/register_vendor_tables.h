#pragma once
// The vendor-table, start-up and exit procedures by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerVendorTableProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
