#pragma once
// Text comparison on byte views, the same rules as compare.h without
// building values: the shorter text is padded with blanks.
#include "runtime/value/compare.h"

#include <cstring>
#include <string_view>

namespace kw::rt {

inline int compareTextView(std::string_view a, std::string_view b) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    if (n > 0)
        if (const int c = std::memcmp(a.data(), b.data(), n))
            return c < 0 ? -1 : 1;
    const bool aLonger = a.size() > b.size();
    const std::string_view longer = aLonger ? a : b;
    for (size_t i = n; i < longer.size(); ++i) {
        const auto c = static_cast<unsigned char>(longer[i]);
        if (c != ' ')
            return (c < ' ') == aLonger ? -1 : 1;
    }
    return 0;
}

// Byte order without padding: a text that ends first is the smaller.
inline int compareTextBytes(std::string_view a, std::string_view b) noexcept
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Under SET EXACT OFF the comparison runs to the end of the right text: the
// left one is cut there, and a left text that ends first is the smaller,
// whatever the right one still holds (blanks too).
inline int compareTextUnderExact(std::string_view a, std::string_view b, bool exact) noexcept
{
    if (exact)
        return compareTextView(a, b);
    if (a.size() > b.size())
        a = a.substr(0, b.size());
    return compareTextBytes(a, b);
}

// A query orders texts padded under SET ANSI ON, else as far as the shorter
// one goes.
inline int compareTextInQuery(std::string_view a, std::string_view b, bool ansi) noexcept
{
    if (ansi)
        return compareTextView(a, b);
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    return compareTextBytes(a.substr(0, n), b.substr(0, n));
}

inline bool textEquals(std::string_view a, std::string_view b, TextMatch m) noexcept
{
    switch (m) {
    case TextMatch::Identical: return a == b;
    case TextMatch::Prefix: return a.size() >= b.size() && a.substr(0, b.size()) == b;
    case TextMatch::Padded: return compareTextView(a, b) == 0;
    case TextMatch::Shorter: {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        return a.substr(0, n) == b.substr(0, n);
    }
    }
    return false;
}

} // namespace kw::rt
