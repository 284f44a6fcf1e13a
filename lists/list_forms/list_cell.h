#pragma once
// The text of a cell of a list form's row (rows and columns from 1): from
// the list array, or, for a cursor list, from field f<column> of the record
// the row shows, the cursor left where it was. Blank outside the list.
#include <string>

namespace kw::classes {
class lst_base;
}

namespace kw::lists {

std::string listCell(const std::string& list, bool cursor, const classes::lst_base& box, int row, int column);

} // namespace kw::lists
