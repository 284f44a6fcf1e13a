#pragma once
// The colours a list row names in its colour column, in the notation of
// the list definitions: "RGB(r,g,b,r,g,b)" (foreground, then background)
// or a colour pair "W+/B" of the platform's letters (N black, B blue,
// G green, BG cyan, R red, RB magenta, GR brown, W white; "+" bright, a
// "*" on the background also bright). Anything else names no colours.
#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kw::classes {
class lst_base;
}

namespace kw::lists {

struct RowColours {
    QColor fore;
    QColor back;
};

std::optional<RowColours> parseRowColours(std::string_view text);

// Shows the list's rows in the bold small fixed font of coloured lists, each
// row in the colours its colour cell names (colourCell(row), rows from 1).
void paintRowColours(classes::lst_base& list, const std::function<std::string(int)>& colourCell);

} // namespace kw::lists
