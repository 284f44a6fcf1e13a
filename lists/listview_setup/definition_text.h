#pragma once
// Small text rules the list-view definitions are read by: names compared
// trimmed and without regard to case, values trimmed.
#include <string>
#include <string_view>

namespace kw::lists {

std::string trimmed(std::string_view s);
// Trimmed and upper case, the form names are compared in.
std::string nameKey(std::string_view s);
bool sameName(std::string_view a, std::string_view b);

} // namespace kw::lists
