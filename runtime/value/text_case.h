#pragma once
// Case changes of names, keywords and codes (aliases, fields, commands, key
// labels, file names): ASCII only, so a Windows-1252 byte above 127 is left
// as it is whatever the locale.
#include <string>
#include <string_view>

namespace kw::rt {

inline std::string upperAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

inline std::string lowerAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

} // namespace kw::rt
