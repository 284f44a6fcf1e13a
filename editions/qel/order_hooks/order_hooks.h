#pragma once
// The QEL hooks on the road of an order: its number, the steps after a
// new, an existing or a cloned order, the header, the customer check and
// entry, printing, the prep and customization notes, the export extras and
// the customization summary. Hooks without logic of their own hand their
// work to the edition program named beside them.
#include "runtime/value/value.h"

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// ord_get1: the edition's product-line pick (lin_pick of this library);
// then, for an order started from a product list, savelist of xxHsvQel.
void ord_get1();
// ord_get3: the clone, for the same customer or for one picked.
void ord_get3();
// cst_edit: the customer form xxbtoqel for a new or the current customer.
void cst_edit(const rt::Value& firstField, bool newCustomer, const rt::Value& button);
// The main screen's refresh, when there is one.
void refreshMainScreen();

void registerOrderHooks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
