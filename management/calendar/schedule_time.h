#pragma once
// The time of a contact item as typed through the entry pattern "X9:99AA":
// two hour characters (the first may be a blank), ":", two minute digits
// and "am" or "pm" in either case, seven characters in all. A time with no
// character but blanks and the ":" is empty, and an empty time is allowed.
#include <optional>
#include <string>
#include <string_view>

namespace kw::management {

inline constexpr int kTimeWidth = 7;

// Nothing but blanks and the pattern's ":".
bool isEmptyTime(std::string_view time);

// Minutes after midnight of a real 12-hour time (hour 1-12, minutes 00-59,
// am or pm): 12:05am is 5, 12:05pm is 725. Nothing for anything else.
std::optional<int> minutesOfDay(std::string_view time);

// Empty, or a real 12-hour time.
bool isAcceptableTime(std::string_view time);

// The time as the pattern holds it: blanks for an empty time, else padded
// or cut to seven characters.
std::string storedTime(std::string_view time);

} // namespace kw::management
