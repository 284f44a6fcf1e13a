#pragma once
// The built list a list screen works on, by the names its definition gives:
// the array or cursor, the global holding its current row and the one
// holding its count; and the cells of its rows.
#include "runtime/value/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace kw::management {

struct OrderList {
    std::string name;    // the global array, or the cursor's alias
    std::string pointer; // e.g. "m.xxo"
    std::string count;   // e.g. "m.noo"
    bool cursor = false;
};

// The list of the current definition (the caller says whether it is a
// cursor, as the screens pass their cursor flag).
OrderList currentOrderList(bool cursor);

// A cell of an array list (column 1 of a one-dimensional array); false
// when the row or column is not there.
rt::Value cellOf(const OrderList& list, int row, int column);
// The row of the first element of an array list equal to the value (texts
// compare exactly); 0 when none is.
int arrayRowOf(const OrderList& list, const rt::Value& value);

// A field of the active vendor's row, trimmed; "" when the vendor table has
// no such field (the editions' tables differ).
std::string vendorFieldText(std::string_view field);
// The same, the value as it is; nothing when the field is missing.
std::optional<rt::Value> vendorFieldValue(std::string_view field);

} // namespace kw::management
