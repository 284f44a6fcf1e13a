#pragma once
// Colour themes of the list views, from the table cth (CONTROL\xxclrthm): one
// row per colour of one element in one theme, the colour a text "r,g,b".
// Theme names and element codes are matched trimmed and upper-cased. The
// list-view elements:
//   CAPFC, CAPBC     caption text and back colour
//   LR1FC, LR2FC     text of even and of odd rows (rows count from 1)
//   LR1BC, LR2BC     back colour of even and of odd rows; LR2BC also colours
//                    the grid lines
//   LR1SFC, LR2SFC   text of a selected even or odd row
//   LR1SBC, LR2SBC   back colour of a selected even or odd row
// A theme or element the table does not hold is grey; there is no fall-back
// to the default theme element by element.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kw::lists {

inline constexpr const char* kDefaultTheme = "GRAY";
inline constexpr int32_t kThemeGrey = 128 + 128 * 256 + 128 * 65536;

// The platform's colour number.
constexpr int32_t colourNumber(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The colour of a list-view element in a theme (empty: the default theme).
// An empty element or one that is not a list-view element shows a
// programmer message and answers grey.
int32_t listview_colorthemes(std::string_view element, std::string_view theme);

// The list-view colours of one theme read in one pass over the table.
class ThemeColours {
public:
    explicit ThemeColours(std::string_view theme);
    // Grey when the theme lacks the element; a colour text that is not three
    // numbers 0-255 shows a programmer message and is grey too.
    int32_t colour(std::string_view element) const;
    const std::string& theme() const noexcept { return theme_; }

private:
    std::string theme_;
    std::map<std::string, std::string> texts_; // element code -> colour text
};

} // namespace kw::lists
