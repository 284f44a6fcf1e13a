#pragma once
// The installation's record-key counter `xxb36`: "_" and five base-36
// digits, the last key issued. It lives in the memory file control\yybase36
// and, as a second copy, in the installation's stored preferences (group
// "xxb36"); in memory it is a global value only while keys are made.
//
// Every key of customers, orders, cross-vendor customers and contact items
// comes from it: "_" + digits, or "_" + the representative's computer code
// + digits. The counter never goes back: of the two stored copies the
// greater wins, and after _ZZZZZ no key is issued at all.
#include <string>
#include <string_view>

namespace kw::core {

inline constexpr const char* kKeyCounterFile = "control\\yybase36";
inline constexpr const char* kKeyCounterName = "xxb36";

// "_" followed by exactly five base-36 digits.
bool isKeyCounter(std::string_view text) noexcept;

// The representative's computer code (vrepcpu), trimmed.
std::string computerCode();

// xxbase36: the next key, read from and saved to both copies around it;
// with the flag in the nine-character form "_" + computer code + digits.
std::string xxbase36(bool withComputerCode);
// xxb36lst: the last key issued: the greater of the memory file and the
// stored preference; when neither holds a counter, rebuilt by recovery.
std::string xxb36lst();
// xxb36inc: advances the global xxb36 by one in place and answers the new
// key. Neither reads nor saves the counter (callers making a run of keys
// load it with xxb36lst once and save it with xxb36sav once). A counter at
// _ZZZZZ is refused with an error and left as it is.
std::string xxb36inc(bool withComputerCode);
// xxb36sav: writes the global xxb36 to the memory file and the stored
// preference; an empty counter is rebuilt first and the representative told.
void xxb36sav();

} // namespace kw::core
