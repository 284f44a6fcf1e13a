#pragma once
// The address, contact and time lines and activecust, by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerContactProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
