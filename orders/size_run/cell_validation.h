#pragma once
// The validations of the size-run cells: when the cursor leaves an edited
// cell the grid runs its column's validation, which normalises what was
// typed, may refuse it or open a picker, writes the cell and recalculates
// the row, block and order. Each pairs with its column's entry rule, whose
// value at entry it uses.
#include <string>

namespace kw::orders {

// ivalid: the row exit; on a subtotal row during ratio entry the typed
// ratio is spread over the block (ratline).
void ivalid();
// ivsz: a size cell. A quantity is digits only, after an optional mark; any
// other text is refused with a message and the value at entry put back.
// From the size form nothing is recalculated and a refusal answers false.
bool ivsz(int cell, bool fromSizeForm = false);
void ivcc(int column);
void ivet();
void ivja(int column);
// ivpt: false when the price-class letter is refused (the grid shows iept).
bool ivpt();
std::string iept();
void ivtp();
void ivtu();
void ivup();
void ivex();
// itt_gone: the notice about order lines whose catalog line is missing
// (m.eof_recs of m.tot_recs).
void itt_gone();

} // namespace kw::orders
