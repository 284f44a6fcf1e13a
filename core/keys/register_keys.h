#pragma once
// Puts the record-key routines into the procedure registry under their
// names, for code kept in data.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerKeyProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
