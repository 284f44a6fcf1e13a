#pragma once
// activecust: the customer just loaded (its fields as global values) becomes
// the active one: an_id, anxnumber (the global the vendor row names in
// vanxnumber), anxname, and for a vendor with ship-to addresses ansnumber
// and ansname (else empty); its cross-vendor record and contact link are
// found or made (findunique, by name) and nu_id takes its u_id. When the
// customer table ranks customers by recency (a field recent) and a customer
// is current (nrecno), every rank below 999999 goes up by one and the
// current customer's becomes 0. The caller's selected work area stays.
namespace kw::core {

void activecust();

} // namespace kw::core
