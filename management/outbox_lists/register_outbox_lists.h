#pragma once
// The two list screens that place customers and orders in the outbox, as
// forms and as the screen programs that run them with their arguments.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

void registerOutboxLists(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
