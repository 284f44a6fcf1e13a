#pragma once
// Only one copy of the program runs (xxmultkw).
#include <string>

namespace kw::core {

// The program's file description: names the lock and the window property.
inline constexpr const char* kFileDescription = "Kwanta";

// True when this is the only running copy: the lock is held for the life of
// the process and the desktop frame is marked with the property; a later
// copy's request brings the frame forward (restored when minimised). False
// when another copy runs (it has been asked to come forward).
// `folder` (native) is where the lock lives; empty: the user's runtime folder.
bool xxmultkw(const std::string& folder = {});

// Lets go of the lock (tests; the program keeps it until it ends).
void releaseSingleInstance();

} // namespace kw::core
