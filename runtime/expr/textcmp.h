#pragma once
// Text comparison on byte views, the same rules as compare.h without
// building values: the shorter text is padded with blanks.
#include "runtime/value/compare.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kw::rt {

// Equal bytes, without a library call for the short texts conditions
// compare row after row.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, size_t n) noexcept
{
    if (n <= 8) {
        if (n >= 4) {
            uint32_t a0, a1, b0, b1;
            std::memcpy(&a0, a, 4);
            std::memcpy(&b0, b, 4);
            std::memcpy(&a1, a + n - 4, 4);
            std::memcpy(&b1, b + n - 4, 4);
            return a0 == b0 && a1 == b1;
        }
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    return std::memcmp(a, b, n) == 0;
}

// compareTextView(a, b) == 0: equal once the shorter is padded with blanks.
[[gnu::always_inline]] inline bool paddedEqual(std::string_view a, std::string_view b) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    if (!sameBytes(a.data(), b.data(), n))
        return false;
    const std::string_view longer = a.size() > b.size() ? a : b;
    for (size_t i = n; i < longer.size(); ++i)
        if (longer[i] != ' ')
            return false;
    return true;
}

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

[[gnu::always_inline]] inline bool textEquals(std::string_view a, std::string_view b, TextMatch m) noexcept
{
    switch (m) {
    case TextMatch::Identical: return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
    case TextMatch::Prefix: return a.size() >= b.size() && sameBytes(a.data(), b.data(), b.size());
    case TextMatch::Padded: return paddedEqual(a, b);
    case TextMatch::Shorter: return sameBytes(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
    }
    return false;
}

} // namespace kw::rt
