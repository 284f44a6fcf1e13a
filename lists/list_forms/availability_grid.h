#pragma once
// The availability grid of the tag-list form, over the cursor yyavlrcrds
// that the availability procedure leaves for the highlighted row: the date
// label of each row first, then one column per size of the size scale, the
// headers cut out of the list's prompt line (9 characters, then 6 per
// size; shown without their trailing blanks), in bold Courier New navy
// with the first record white on navy.
#include <QString>

namespace kw::classes {
class grd_list;
}

namespace kw::lists {

inline constexpr const char* kAvailabilityCursor = "yyavlrcrds";

enum class ScrollBars { None, Horizontal, Vertical, Both };
// The scroll bars for R availability rows in a grid of that width.
ScrollBars availabilityScrollBars(int rows, int gridWidth, int sizes);

// Sets the grid up over the cursor: sizes + 1 columns. False when the
// cursor is not open (the grid is then left as it was).
bool fillAvailabilityGrid(classes::grd_list& grid, const QString& promptLine);

} // namespace kw::lists
