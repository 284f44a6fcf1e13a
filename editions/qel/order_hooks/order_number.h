#pragma once
// The QEL order number: the first three characters of the representative's
// computer code, "-", and the order counter right-aligned in five places
// (computer code ABC, counter 10001: "ABC-10001").
#include <string>
#include <string_view>

namespace kw::editions::qel {

// A counter that is not a whole number of at most five digits is refused
// (invalid argument) rather than shown as stars.
std::string ord_num(std::string_view computerCode, double counter);

} // namespace kw::editions::qel
