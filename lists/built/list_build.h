#pragma once
// makearray: builds a list from its definition into a global array, a
// cursor or both, and declares its array, pointer and count.
//
// What a built list is, for every subsystem: one row per item; column 1
// (f1 of a cursor) the display text, column 2 (f2) the item's record number
// in the source table, column 3 (f3) its record key, further columns what
// the definition selects. A tagged row's column 1 begins with the marker
// (m.marker, "->"); a row whose column 1 begins with "\" is disabled. The
// pointer (named by xx) is set to 1; the count (named by nv) is the number
// of rows found, not counting a "none" row or a blank first row, so 0 means
// empty whatever the array holds. The array named arr always exists after a
// build; for a list that is only a cursor it is a placeholder.
#include "lists/built/list_definition.h"

#include <string_view>

namespace kw::lists {

// Builds the list. Query lists run the stored statement (into _CURTEMP, an
// array, or both with the destination exchanged) and place a cursor in
// 1000 + wa (listCursorArea); scanned lists evaluate the definition's
// column expressions (split by the language's own rules, so that
// PADR(nxname, 30) stays one column) over the rows of the source that pass
// its filter, after setting its relations, and sort by column 1. An empty
// list holds the "none" text; with the blank-row flag a blank first row is
// put on top. Leaves the source table (scanned and array lists) or the list
// cursor selected; relations set for the build stay. A fault in the
// definition is an error naming the list and the field, and the caller's
// work area and record stay where they were.
ListDefinition makearray(std::string_view id, bool blankRow = false);

} // namespace kw::lists
