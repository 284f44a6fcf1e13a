#pragma once
// Puts the vendor set-up, its steps, the hook lookup and the vendor switch
// into the procedure registry under their names.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerVendorSetupProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
