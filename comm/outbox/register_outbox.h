#pragma once
// The names of placing orders in the outbox, the update request and the
// list-layout reset.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::comm {

void registerOutboxProcedures(rt::ProcedureRegistry& registry);
// The screen that leads to placing customers and orders by hand.
void registerOutboxForms(rt::FormRunner& forms);

} // namespace kw::comm
