#pragma once
// Deleting the entry behind a list's current row.
#include <string_view>

namespace kw::comm {

// delarrow: deletes the record of the source table whose number stands in
// column 2 of the current row of the array list `id` (the source work area
// is left selected), removes the row (the rows below move up) and lowers
// the count. An emptied list is one row of " ", 0, " " with count 0. A
// current row beyond the new count becomes the count. Nothing happens while
// no row is current or the row stands for no record (the blank or "none"
// row, record number 0). A cursor list is an error: it has no array.
void delarrow(std::string_view id);

} // namespace kw::comm
