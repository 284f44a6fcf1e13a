#pragma once
// Date texts under the environment switches, and the clock behind DATE(),
// TIME(), DATETIME(), SECONDS() and SYS(2015).
#include "runtime/expr/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kw::rt {

// The local time now, in the date-time unit: milliseconds since Julian day 0.
int64_t localNowMs();

// Pins "now" to a local date-time (same unit) for tests; 0 returns to the
// system clock.
void setClockForTests(int64_t localMs);

// DTOC: the date in the order, mark and century of the switches (SET DATE
// SHORT and LONG: the system's own forms); the empty date gives the blank
// pattern ("  /  /  ").
std::string dateText(int32_t jd, const LangSettings& s);

// TTOC: date, a blank and the time (12-hour with AM/PM unless SET HOURS TO
// 24; seconds unless SET SECONDS OFF). The empty date-time gives "".
std::string dateTimeText(int64_t ms, const LangSettings& s);

// CTOD: a date read in the order of the switches (any separator), or as the
// system writes it under SHORT and LONG, with two-digit years put in
// the century window of SET CENTURY TO ... ROLLOVER; 0 (the empty date) for a
// text that is no real date.
int32_t parseDate(std::string_view text, const LangSettings& s);

// CTOT: a date, optionally followed by a time ("hh[:mm[:ss]] [AM|PM]"); 0 for
// no real date-time.
int64_t parseDateTime(std::string_view text, const LangSettings& s);

} // namespace kw::rt
