#pragma once
// The order's totals: the header values o_nolines, o_nounits, o_price,
// odiscamnt and o_priced, and the total rows after every block of the size
// run - "9" order total, "B" discount, "C" after discount, "D" other price
// classes, "E" grand total - with their captions from the vendor row.
#include <string>

namespace kw::orders {

// ordertotal: over the item rows of itt, the number of lines, the units
// (whole) and the price (every price class); hooks rsv_total, inc_total;
// ivdiscount; hooks emb_total, cfc_total, tcd_total, spc_total.
void ordertotal();
// itt_add9: the total rows appended: "9" always, "B" and "C" with a discount
// percent (or for QAW, never for QEY, QAZ, QOZ), "D" and "E" when other price
// classes are allowed and named; the hooks itt_add9, itt_addtcd, itt_addemb,
// itt_addcfc.
void itt_add9();
// ivtottu: the order's units into the "9" rows, then ivtottp.
void ivtottu();
// ivtottp: the prices of every total row (vempty_pt: every item row counts
// in "9", else only those at the order's own class), ivdiscount, hooks.
void ivtottp();
// The caption of the discount row for the active edition.
std::string discountCaption();
// avavx: the exclusion mark of the availability list's row: "x" and empty
// stay, "p" becomes "P", anything else empty; then the cursor moves on.
void avavx();

} // namespace kw::orders
