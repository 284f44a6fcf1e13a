#pragma once
// Error numbers of the controls (tree view, image list, navigation bar) as
// the platform numbers them.
namespace kw::rt::err {
inline constexpr int IndexOutOfBounds = 35600;
inline constexpr int ElementNotFound = 35601;
inline constexpr int KeyNotUnique = 35602;
inline constexpr int InvalidKey = 35603;
} // namespace kw::rt::err
