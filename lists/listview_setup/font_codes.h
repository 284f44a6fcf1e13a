#pragma once
// The list view's logical fonts named by a five-character font code. Each
// position holds the choice "1" (or any other character) or "2", "3", "4":
//   1 bold       1 not bold, 2 bold
//   2 font name  1 Tahoma, 2 Times New Roman, 3 Courier New
//   3 size       1 8 pt, 2 10 pt, 3 12 pt, 4 18 pt
//   4 italic     1 no, 2 yes
//   5 underline  1 no, 2 yes
// so "11111" is font 1, "11121" (Tahoma 8 pt italic) font 3 and "23422" font
// 96. A font change code has the same positions, "0" keeping the current
// choice: "00002" underlines, "00022" makes italic and underlined.
#include <string>
#include <string_view>

namespace kw::lists {

// The font index 1-96 of a code, trimmed; a missing position counts as "1".
int fivechar_tofontindex(std::string_view code);
// The code of an index; an index outside 1-96 is an invalid argument (11).
std::string fontindex_tofivechar(int index);
// The index of the font changed by a change code.
int fontindex_change(int index, std::string_view change);

// A code, trimmed, of one to five characters each of which is a choice its
// position offers: what a definition may name a font by.
bool isFontCode(std::string_view code);

} // namespace kw::lists
