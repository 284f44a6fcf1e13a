#pragma once
// The working line table itt (work area 12): the lines of the current order
// while they are edited, with the frame rows of the size run around them.
//
// Row kinds (zord): "1" size labels of a block, "2" item (the only kind that
// is saved), "3" block subtotal, "4" gender subtotal and "7" group subtotal
// (made by editions), "6" separator, and the order totals "9", "B", "C",
// "D", "E" after every block. A size cell nz<N> of an item row holds one
// mark character followed by the quantity in digits (the mark alone for 0);
// a subtotal row holds the bare total.
#include "runtime/table/work_area.h"
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::orders {

inline constexpr const char* kItemRow = "2";

// The table, opened through the dictionary when it is not open, selected.
rt::WorkArea& selectWorkingLines();
// The same without changing the selected work area.
rt::WorkArea& workingLines();

// The quantity a size cell holds: the number after its first character
// (0 for a mark alone, an empty cell or text that is no number).
double cellQuantity(const rt::Value& cell);
// "nz" + the size number.
std::string sizeCell(int size);
// The number of sizes of the current row: its scale's znums when the size
// scales stand on it, else the row's own znums; never above the cells the
// table has.
int sizesOfRow(rt::WorkArea& itt);
// How many nz<N> cells the table has.
int sizeCellCount(const rt::WorkArea& itt);

// A new frame-row id: "_" and nine base-36 characters, unique in the run.
std::string frameRowId();

// The gender code of the total rows: 9 for a numeric zsex, "[" for a
// character one.
rt::Value totalGender(const rt::WorkArea& itt);

// A trimmed text of a value ("" unless it is text).
std::string textOf(const rt::Value& v);

} // namespace kw::orders
