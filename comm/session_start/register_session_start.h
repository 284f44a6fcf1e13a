#pragma once
// The names of the session start commands and the session log viewer.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerSessionStart(rt::ProcedureRegistry& registry);

} // namespace kw::comm
