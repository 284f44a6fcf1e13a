#pragma once
// Upper-casing of names and keywords (aliases, fields, commands, key labels):
// ASCII only, so a Windows-1252 byte above 127 is left as it is.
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

} // namespace kw::rt
