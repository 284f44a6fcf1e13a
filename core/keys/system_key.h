#pragma once
// The time-based key of the code lists: nine upper-case letters and digits
// made from the current date and time, different on every call of a run.
#include <string>

namespace kw::core {

// xxb36sys: the milliseconds since 1970 in nine base-36 digits; a call in
// the same millisecond as the one before (or after the clock went back)
// takes the next value, so no two keys of a run are the same.
std::string xxb36sys();

} // namespace kw::core
