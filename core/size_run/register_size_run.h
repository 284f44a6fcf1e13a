#pragma once
// Puts the size-run support routines into the procedure registry under
// their names.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerSizeRunProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
