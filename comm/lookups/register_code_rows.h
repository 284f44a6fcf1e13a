#pragma once
// The code-name lookup and the list-row deletion by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerCodeRowProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
