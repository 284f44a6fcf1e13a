#pragma once
// xxplnQel, the product-line pick of a new QEL order: when the order was
// started from a product list (m.oxvln_name), the list's products become
// working lines of the order the way a tick of the catalog screen adds one
// (no units, the product's own scale, marked newitem). A product the
// catalog does not offer is left out, and a product the working lines hold
// already is not added again. With the initial-only flag nothing is picked
// for an order that has lines already, in the working lines or saved.
//
// The new-order step runs it before the order's first lines exist, while
// the working lines may still hold the previous order's rows: those are
// not this order's and go first, as the step itself empties the table
// right afterwards (the order's lines are then saved by the product-list
// save and loaded again by the main screen).
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The number of lines added.
int pickProductListLines(bool initialOnly);

void registerProductListLines(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
