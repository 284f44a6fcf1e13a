/*
 * Checks base-36 texts and counts them upwards in place.
 */
#include "core/keys/base36_digits.h"

namespace kw::core {

bool isBase36Digit(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool isBase36Text(std::string_view text) noexcept
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!isBase36Digit(c))
            return false;
    return true;
}

bool advanceBase36(std::string& digits)
{
    if (!isBase36Text(digits))
        return false;
    // Tested before any digit changes, so the carry below always finds a digit to stop at.
    if (digits.find_first_not_of('Z') == std::string::npos)
        return false;
    for (size_t i = digits.size(); i-- > 0;) {
        char& c = digits[i];
        c = c == '9' ? 'A' : c == 'Z' ? '0' : static_cast<char>(c + 1);
        // Only a "Z" turns into "0", so a "0" means carry: "A9Z" becomes "AA0".
        if (c != '0')
            break;
    }
    return true;
}

} // namespace kw::core
