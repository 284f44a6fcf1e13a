#pragma once
// The colours a list row names in its colour column, in the notation of
// the list definitions: "RGB(r,g,b,r,g,b)" (foreground, then background)
// or a colour pair "W+/B" of the platform's letters (N black, B blue,
// G green, BG cyan, R red, RB magenta, GR brown, W white; "+" bright, a
// "*" on the background also bright). Anything else names no colours.
#include <QColor>

#include <optional>
#include <string_view>

namespace kw::lists {

struct RowColours {
    QColor fore;
    QColor back;
};

std::optional<RowColours> parseRowColours(std::string_view text);

} // namespace kw::lists
