#pragma once
// Sorting the rows of a list array by one of its columns, as the column
// buttons of the array list view do. Rows that are equal in that column
// keep their order; values that do not compare (a text beside a number)
// order by their kind.
namespace kw::rt {
class ArrayValue;
}

namespace kw::lists {

void sortArrayRows(rt::ArrayValue& array, int column, bool descending);

} // namespace kw::lists
