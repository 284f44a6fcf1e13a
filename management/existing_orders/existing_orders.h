#pragma once
// existing_orders: the existing orders in the tagger screen (list view
// "ORDERS" over xxorders, pick mode). It starts on the current customer's
// orders when that customer has a number, else on all orders; button 2
// (all orders, with a numbered current customer) and button 3 (customer
// view) switch the view. Button 1 opens the picked order; cancelled, the
// current values are reloaded as they were.
namespace kw::management {

void existing_orders();

} // namespace kw::management
