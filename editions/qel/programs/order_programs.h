#pragma once
// The QEL edition programs behind the order hooks, as far as the edition
// needs them: the customer check (xxcckQel), the new order's header values
// (XXHDSQel), the order discount (xxdchQel) and order printing (xxorpQel).
#include "runtime/value/value.h"

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// xxcckQel: a new order needs a current customer; without one the check
// refuses with a message.
bool customerAccepted();
// XXHDSQel: a new order starts today at the customer's price class.
void stampNewHeader();
// xxdchQel: the discount of the order's percent on the total, to the cent;
// sets odiscamnt and o_priced.
void orderDiscount(double totalPrice);
// xxorpQel: the current order, or each header marked o_print, printed or
// previewed through ord_printo.
void printOrders(const rt::Value& how, bool tagged);

void registerOrderPrograms(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
