#pragma once
// Puts the table layer's routines into the procedure registry under their
// names, for code kept in data and for names chosen at run time.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerTableProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
