#pragma once
// The list view's 96 logical fonts. An index is built as name base (1
// Tahoma, 33 Times New Roman, 65 Courier New) + size step (0 for 8 pt, 8 for
// 10 pt, 16 for 12 pt, 24 for 18 pt) + 1 when bold + 2 when italic + 4 when
// underlined; strikethrough is always off.
#include <QFont>

namespace kw::rt {

inline constexpr int kLogicalFontCount = 96;

// The font an index names by that rule; an index outside 1-96 gives font 1.
QFont standardLogicalFont(int index);

} // namespace kw::rt
