#pragma once
// The picture a list row names: a file name from a list column, looked up in
// the vendor folder's bitmaps folder. List data comes from head office, so
// the name must stay inside that folder: an absolute name, a drive letter or
// a ".." names no picture.
#include <optional>
#include <string>
#include <string_view>

namespace kw::lists {

// The native path of the row's picture when that file exists there.
std::optional<std::string> rowPictureFile(std::string_view cellText);

} // namespace kw::lists
