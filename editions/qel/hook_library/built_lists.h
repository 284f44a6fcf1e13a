#pragma once
// What the QEL hooks read of a list built from a pick-list definition: the
// list is a global array (rows of columns) or a cursor whose first columns
// are f1, f2, f3, named by the definition's arr.
#include "runtime/value/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::editions::qel {

struct BuiltList {
    std::string name;       // m.arr of the definition
    std::string rowPointer; // m.xx: the value holding the current row
    std::string rowCount;   // m.nv: the value holding the number of rows
    bool cursor = false;    // m.intocursor
};

// Loads the definition's settings (openarray) and answers where its list is.
BuiltList builtList(std::string_view listId);

// Column `col` (1-based) of every row of the list, in order; an empty list
// has no rows. A cursor's columns are its fields in order.
std::vector<rt::Value> listColumn(const BuiltList& list, int col);

// The list's current row number (0 when none).
int currentRow(const BuiltList& list);
// A cell of the array list; false outside it.
rt::Value listCell(const BuiltList& list, int row, int col);

} // namespace kw::editions::qel
