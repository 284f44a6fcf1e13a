#pragma once
// Where the tag-list form puts its row pictures when it has more than one:
// with two picture columns pictures 1 and 2 side by side above the list
// (3 and 4 across its whole width); with four, the pictures shown fill a
// two-by-two block (three or four shown) or stand side by side (two shown).
#include <QRect>

#include <array>

namespace kw::lists {

// given: a picture column for pictures 1-4; shown: the picture has a file.
std::array<QRect, 4> arrangePictures(int listWidth, const std::array<bool, 4>& given, const std::array<bool, 4>& shown);

} // namespace kw::lists
