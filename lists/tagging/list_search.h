#pragma once
// Searching a list array for a text: the Find dialog's dollarfind, which
// goes on from the last hit, and ascanfind of the older screens.
#include <string>

namespace kw::lists {

// dollarfind: makes the definition current and searches its list array
// column by column (those the mask flags "1", at most `nc`), from the row
// after the last hit `element` (0: from the top). A date cell matches a
// month/day/year text of the same day, a number cell a text that reads as
// the same number, a text cell a text it contains, without regard to case.
// Found: the list pointer is the row, `element` the cell's element number,
// true. Not found: false; a search from the top leaves the pointer 0, a
// search from a hit sets `element` back to 0 so that the next starts at
// the top.
bool dollarfind(const std::string& definitionId, const std::string& searchText, const std::string& columnMask,
                int& element);

// ascanfind: the first text cell (columns the caller's mask `cs` flags)
// that contains the text sets the list pointer; else the pointer is 1 and
// the answer false. With the caller's `sg` set the screen is redisplayed.
bool ascanfind(const std::string& definitionId, const std::string& searchText);

} // namespace kw::lists
