#pragma once
// Error numbers of the object bridge, as the platform numbers them.
namespace kw::rt::err {
inline constexpr int TooFewArguments = 1229;
inline constexpr int TooManyArguments = 1230;
inline constexpr int PropertyNotFound = 1734;     // also an unknown method
inline constexpr int PropertyReadOnly = 1743;
inline constexpr int NotAnObject = 1924;          // a released object or a non-object
inline constexpr int UnknownMember = 1925;
} // namespace kw::rt::err
