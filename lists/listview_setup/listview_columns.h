#pragma once
// The columns of a list view from its definition: the installed column rows
// of lvi ("INDEX" rows make the columns and give their positions), merged
// with the rows the user left in lvm, the user's row winning where both set
// the same property of the same column (names compared without regard to
// case). Each remaining row is one assignment to the column's property
// path, its value evaluated as an expression; "DEFAULTS.LOGICALFONTINDEX"
// takes a five-character font code, and the rows _INITIALSORTCOLUMN and
// _INITIALSORTASCENDING (of any column) set the list's sort. Last, the
// user's "Index" rows put the columns in the user's order.
//
// An installed row that cannot be applied (no such column or property, a
// broken expression, an unknown font code, a text source that fails on the
// list's data) shows a programmer message naming the list and the row, and
// the rest still applies. A user row that no longer fits is passed over
// without a word: it is the program's own record of an older layout.
#include <string_view>

namespace kw::lists {

class cnt_navigation;

// `host` is the Cnt_Interface holding the list (its Ole_ListView), which
// carries the definition's key; lvi and lvm are opened when not open.
void listview_columns(cnt_navigation& host, std::string_view list);

} // namespace kw::lists
