#pragma once
// List cursors and the copy of an array into a cursor.
#include <string_view>

namespace kw::lists {

// Where a list cursor goes: 1000 + its source work area; when that area
// holds a table of another name, 2000 + it, then 3000 + it and so on. An
// area that holds the list's own cursor is used again.
int listCursorArea(std::string_view listName, int sourceArea);

// Moves the query's result cursor _CURTEMP to the list's name in the area
// of listCursorArea, closes _CURTEMP and selects the list cursor on its
// first row. The cursor stays writable (tagging writes into f1).
void placeListCursor(std::string_view listName, int sourceArea);

// The query's result cursor.
inline constexpr const char* kQueryCursor = "_CURTEMP";

// array2cursor: a cursor of the array's name holding its rows, in work area
// 1099, or 2099, 3099 ... (the first free one); column n is F<n>, text, as
// wide as the longest text form of its values (1 to 254), one column for a
// one-dimensional array. Any table open under that name is closed first;
// the selected work area stays.
void array2cursor(std::string_view arrayName);

} // namespace kw::lists
