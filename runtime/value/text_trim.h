#pragma once
// Blanks cut from stored texts: table fields and global values are padded
// with spaces, so only spaces go (a tab or line break is part of the text).
#include <string>
#include <string_view>

namespace kw::rt {

inline std::string trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

inline std::string trimmedRight(std::string_view s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// Typed text (clauses, addresses, layout lines) also loses its tabs; the
// view is of the text given.
inline std::string_view trimmedSpacesAndTabs(std::string_view s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace kw::rt
