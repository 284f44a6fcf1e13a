#pragma once
// The characters of names in the language: ASCII letters, digits and "_",
// whatever the process's locale says of other bytes.

namespace kw::rt {

inline bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace kw::rt
