#pragma once
// Opening an order written before: the order picked in an order list
// becomes the current order and its customer the current customer.
//
// Opening keeps the order's stored date: an unsent order is only re-dated
// when it is actually edited, so merely looking at an order never changes
// it. The order is located by its key, never by a record number kept from
// an earlier list.
#include <cstdint>
#include <string>

namespace kw::management {

// The visible record of the work area whose field holds the key (compared
// trimmed); 0 when none does or the key is empty.
uint32_t recordByKey(int area, const char* field, const std::string& key);

// Takes the order of the key into the pending values (m.orecnotemp,
// m.nrecnotemp, m.oxnumber, m.oxodate, m.n_id, m.nxname); false when no
// order header has the key any more. An order whose customer is gone has
// customer 0.
bool takeOrder(const std::string& key);

// Makes the pending order current: its values loaded, the customer made
// active, the edition's hooks ord_get2 and jst_remind around the line build,
// selectcust when asked for and present, the main window refreshed.
void openTakenOrder(bool runSelectcust);

// Cancelled: the current customer and order reloaded as they were.
void cancelOpening();

} // namespace kw::management
