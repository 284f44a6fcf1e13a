#pragma once
// ord_resign: reassigning orders through the tagger screen (list view
// "TAGORDERS" over xxorders, check boxes). With rows checked, "Pick a
// Customer" picks the customer (pick_a_cust, assign mode); on Yes to the
// question every checked order is given that customer. The list is shown
// again until it is cancelled, confirmed with nothing checked, or the
// edition's xxrea<v_id> stops the work; then the current customer and order
// are put back (the new customer when the current order was reassigned).
namespace kw::management {

void ord_resign();

} // namespace kw::management
