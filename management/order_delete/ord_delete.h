#pragma once
// ord_delete: deleting tagged orders through the tagger screen (list view
// "TAGORDERS" over xxorders built from ven.varr_d09n, check boxes, one
// button " Delete"). Each Delete asks, offers to take orders waiting in the
// outbox out of the outbox files, and deletes the tagged orders with their
// child rows; the list is shown again until it is closed. Then the orders
// head office may already have are named in two stop boxes, and the
// current order is put back (none when it was deleted).
namespace kw::management {

void ord_delete();

} // namespace kw::management
