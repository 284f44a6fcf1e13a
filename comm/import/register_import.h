#pragma once
// The names of the inbox import.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerImportProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
