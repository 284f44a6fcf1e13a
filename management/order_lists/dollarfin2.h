#pragma once
// dollarfin2: Find and Find Again in a list cursor. The text is looked for
// column by column (the columns the mask flags "1" that hold text, at most
// nc), each from its first row, and a Find Again goes on after the last hit:
// in the rest of the hit's column, then in the later flagged columns. So a
// row holding the text in two searched columns is found once for each,
// the earlier column first.
//
// Texts are compared without regard to letter case: a lower-case list text
// is found by a search typed in capitals and the other way round.
#include "runtime/value/value.h"

#include <string>

namespace kw::management {

// Searches `searchText` (trimmed) in the cursor. `lastHit` is the row of
// the last hit (0: a fresh search from row 1, column 1); the column of that
// hit is remembered with it. A hit sets `lastHit`, the list's current-row
// value (the global named by m.xx) and the cursor's record to the hit's row
// and answers true. A miss of a fresh search sets the current-row value to
// 0; a miss of a Find Again sets `lastHit` to 0 (the next one starts at the
// top) and leaves the current row. A search value that is no text changes
// nothing and answers false.
bool dollarfin2(const std::string& cursorName, const rt::Value& searchText, const std::string& columnMask,
                int& lastHit);

} // namespace kw::management
