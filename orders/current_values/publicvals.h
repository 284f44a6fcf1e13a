#pragma once
// The current customer and the current order: record numbers nrecno (in
// the customers, work area 8) and orecno (in the order headers, 9), and one
// global value per field of the customer, of the order header and of the
// order's drop-ship row. The values are declared once per vendor set-up;
// publicvals only fills them, which undoes every change made to them that
// was not written back.
namespace kw::orders {

// The drop-ship key no row holds: searched for, it leaves the drop-ship
// table past its last row.
inline constexpr const char* kNoDropShipKey = "?????????";

// publicvals with wan 0 (customer and order), 8 (customer) or 9 (order and
// its drop-ship row):
// - the customer: every field, memos included, from row nrecno, or blank
//   when nrecno is 0; then the hook public_cst (with true for a blank one);
// - the order: every field, memos included, from row orecno, then
//   onclassno (when the vendor computes it) and the discount (ivdiscount
//   with o_price); or blank values, the customer's n_id kept while a
//   customer is current, then xxcia<v_id> when the edition has it;
// - the drop-ship row, when work area 13 is open as DRP: the order's row,
//   or blank values (memos left alone) and the table past its last row for
//   a blank order; loading it never changes o_id;
// - last, on every call, xxcur<v_id> with nxcurcode when the edition has it.
// Leaves the last table it read selected (8, 9 or 13).
void publicvals(int wan);

} // namespace kw::orders
