#pragma once
// xxqxaQel (from-header flag): the edition's availability rules applied to
// the ordered quantities of the working lines of an open order. Availability
// may have moved since the lines were marked and lines added on the catalog
// screen carry none yet, so every line's availability is loaded again
// (AVL_RECS) and the marks of every item row recomputed (avitemt). The
// quantities stay as the representative typed them - the marks tell what
// cannot be delivered, and reducing to available is the representative's
// own command - and the order's flag m.o_qtyxavl says whether any size
// holds more than can be delivered (a size marked more than available, or
// marked not available or no size and holding a quantity), for the save
// that follows to store with the header. The header and the line entry ask
// for the same rules. A sent order is left as it was sent.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// False (and nothing done) for a sent order.
bool applyAvailabilityRules(bool fromHeader);

void registerAvailabilityRules(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
