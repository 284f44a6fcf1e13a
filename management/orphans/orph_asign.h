#pragma once
// orph_asign: the orphaned orders (their customer is gone) in the tagger
// screen (list view "TAGORDERS" over xxorders built from ven.varr_o09,
// check boxes). "Pick a Customer" gives the tagged orders a customer picked
// with pick_a_cust (asked first); "Delete" deletes them with their child
// rows as Delete Orders does, with the same outbox offer and warnings. The
// list is shown again until it is closed or the edition's xxora<v_id>
// stops an assignment; then the current order is put back (none when it was
// deleted).
namespace kw::management {

void orph_asign();

} // namespace kw::management
