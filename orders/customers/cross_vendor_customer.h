#pragma once
// The active customer's identity across vendors: one row of the
// cross-vendor customers XXUNION (work area 61) per vendor and customer,
// keyed u_id, and the contact-link row of that u_id (62), which holds the
// latest call, meeting, to-do and note of the customer.
namespace kw::orders {

// findunique: the XXUNION row of the active vendor's vn_id and the active
// customer an_id, added when there is none (a new key u_id, and the name:
// the sold-to name, or for a vendor with ship-to addresses the ship-to name
// and street, each falling back to the sold-to one); its u_id into the
// global u_id; then the contact-link row of that u_id, added holding only
// the u_id when missing, with every field (memos included) loaded into the
// global values of the same names. Leaves work area 62 selected.
void findunique();

} // namespace kw::orders
