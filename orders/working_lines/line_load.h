#pragma once
// Loading the current order's saved lines into the working line table, and
// the operations on its item rows: prices, price class, title, redisplay.
#include <string>

namespace kw::orders {

// itemtmake: itt emptied and filled with the order's saved lines (an
// interrupted save recovered first); itemtfrost; for an open order
// (o_notsent) the base prices (itemtbp true), the availability records and
// marks (avrecords, avitemt false, by name), the hook qty_xavl, itemttotal
// and itemtsave (false, true, true); saveitemt false.
void itemtmake();
// itemtzap: itt emptied.
void itemtzap();
// itemtfrost: the hook itt_frost.
void itemtfrost();
// itemttotal: all rows scoped (ivscanner 0), unit prices (ivuprice) and
// row prices (ivrowtp).
void itemttotal();
// itemtclass: the order's price class (oxpcode, onclassno) applied again to
// every row; rows with a price of their own (po) are kept on a Yes to
// _01V0P0V6E. Leaves oc 1 (kept) or 2.
void itemtclass();
// itemttitle: the size-run window's title (hook itt_title, else the
// customer's or ship-to name and the order's number and dates, or
// " - Size Runs").
std::string itemttitle();
// itemupdown: the grid oSizeRun refreshed, or Up and Down typed without it.
void itemupdown();
// itemtbp: only for an open order and when the edition answers itt_bp: the
// wait window _01V0J9TK6, the hook run with the flag over the item rows, and
// every base price of -1 made 0.
void itemtbp(bool countMissing);

} // namespace kw::orders
