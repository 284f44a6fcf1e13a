#pragma once
// cst_delete: deletes the current customer (record nrecno of work area 8)
// once the representative has said Yes, always asking, and warning first
// when orders of the customer remain (they stay on file without their
// customer). The customer list (the vendor's varr_p08) loses its current
// row; a list left empty keeps one blank row, as every built list does.
// nrecno and orecno become 0, the current values are cleared and the
// screen is redrawn. oc is 1 after Yes, 2 otherwise.
#include <string>

namespace kw::orders {

void cst_delete();

// The orders of the customer with that key still on file.
int ordersOfCustomer(const std::string& customerKey);

} // namespace kw::orders
