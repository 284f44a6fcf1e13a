#pragma once
// The names of placing orders in the outbox, the update request and the
// list-layout reset.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerOutboxProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
