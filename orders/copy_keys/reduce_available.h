#pragma once
// Reduce to available: every size cell of the order that holds more than
// can be delivered is cut to what is available - a cell marked more than
// available, or marked not available or no size and still holding a
// quantity. A reduction never raises a quantity.
namespace kw::orders {

// How many cells of the item rows are to be reduced.
int cellsToReduce();
// qty_2avl: the order's cells cut to available and the totals recomputed;
// from the grid the cells are counted first and the representative asked.
void qty_2avl(bool fromGrid);
// qty_scan: the cells of the rows of the scope m.scanner cut to available
// (or handed to the edition's hook qty_scan2).
void qty_scan();

} // namespace kw::orders
