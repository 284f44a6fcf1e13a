#pragma once
// Where the dial-up call's root file goes: an installation setting
// (CONTROL\kwanta.ini, [Dialup] RootFile), by default kwl_root.ini in the
// program folder. The order library writes it, the dial-up call hands its
// path to the terminal program.
#include <string>

namespace kw::core {

inline constexpr const char* kDialupSection = "Dialup";
inline constexpr const char* kRootFileKey = "RootFile";
inline constexpr const char* kDefaultRootFile = "kwl_root.ini";

// The path as the setting gives it (relative to the program folder unless
// absolute).
std::string dialUpRootFile();

} // namespace kw::core
