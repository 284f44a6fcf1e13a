#pragma once
// xxBprQel, the base price of the current working line: for an item row the
// price the edition's unit-price rules start from (its catalog line's price
// at the order's price class, else for every class); a row whose line has
// no price, and a frame row, answer the base price the row holds.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

double currentBasePrice();

void registerBasePrice(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
