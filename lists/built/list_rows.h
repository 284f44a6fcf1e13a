#pragma once
// Rows of a list array: the sort by the display column, the blank first
// row, and rowblank.
#include "runtime/value/value.h"

#include <string_view>

namespace kw::lists {

// Sorts the rows ascending by column 1, by character code; rows whose first
// columns are equal keep their order.
void sortRowsByFirstColumn(rt::ArrayValue& rows);

// The blank first row of a built list: the array becomes count + 1 rows,
// the old rows moved down by one (what does not fit falls off the end), and
// row 1 holds one blank in column 1 and empty (false) columns after it.
void insertBlankRow(rt::ArrayValue& rows, int count);

// rowblank: column 1 of that row of the current list's array gets the
// text; in any row but the first the other columns become the empty value
// of the type their column has in row 1 (text one blank, an empty date,
// false, 0; other types stay as they are).
void rowblank(std::string_view text, int row);

} // namespace kw::lists
