#pragma once
// Two QEL order steps that have nothing of the edition's to do.
// xxog2qel runs when an existing order was picked, after the order and its
// customer are current and before the working lines are built: the common
// pick has already loaded every header and customer value the edition
// reads, and the lines are built (priced, availability refreshed) by the
// common loading with the edition's hooks, so the edition adds nothing.
// xxphvQel (header protection, with the save flag) has no caller that
// relies on it: the header form already follows the field rights and the
// order's sent state, so it leaves the header as it is.
// Both leave every value and table untouched.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void registerOrderPickSteps(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
