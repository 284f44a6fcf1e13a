#pragma once
// The date keys and small utilities by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerDateKeyProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
