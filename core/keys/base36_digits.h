#pragma once
// Base-36 digits: "0" to "9" followed by "A" to "Z", upper case. They are in
// plain character order, so the greater of two keys of equal length is the
// greater text.
#include <string>
#include <string_view>

namespace kw::core {

bool isBase36Digit(char c) noexcept;
// Not empty, and every character a base-36 digit.
bool isBase36Text(std::string_view text) noexcept;

// Advances the digits by one, rightmost first ("9" is followed by "A", "Z"
// by "0" with a carry to the left). When every digit is "Z" there is no next
// value: the digits stay as they are and the answer is false.
bool advanceBase36(std::string& digits);

} // namespace kw::core
