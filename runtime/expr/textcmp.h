#pragma once
// Text comparison on byte views, the same rules as compare.h without
// building values: the shorter text is padded with blanks.
#include "runtime/value/compare.h"

#include <string_view>

namespace kw::rt {

inline int compareTextView(std::string_view a, std::string_view b) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    const bool aLonger = a.size() > b.size();
    const std::string_view longer = aLonger ? a : b;
    for (size_t i = n; i < longer.size(); ++i) {
        const auto c = static_cast<unsigned char>(longer[i]);
        if (c != ' ')
            return (c < ' ') == aLonger ? -1 : 1;
    }
    return 0;
}

// Under SET EXACT OFF texts compare only as far as the right one goes.
inline int compareTextUnderExact(std::string_view a, std::string_view b, bool exact) noexcept
{
    if (!exact && a.size() > b.size())
        a = a.substr(0, b.size());
    return compareTextView(a, b);
}

inline bool textEquals(std::string_view a, std::string_view b, TextMatch m) noexcept
{
    switch (m) {
    case TextMatch::Identical: return a == b;
    case TextMatch::Prefix: return a.size() >= b.size() ? a.substr(0, b.size()) == b : compareTextView(a, b) == 0;
    case TextMatch::Padded: return compareTextView(a, b) == 0;
    }
    return false;
}

} // namespace kw::rt
