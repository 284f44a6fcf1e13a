#pragma once
// Date and date-time constants written in braces: {^2026-12-27},
// {^2026-12-27 10:30:00}, {} (empty date), {:} (empty date-time) and, when
// SET STRICTDATE is off, the ambiguous forms read by the date order and the
// century window ({12/27/26}).
#include "runtime/expr/settings.h"
#include "runtime/value/value.h"

#include <string_view>

namespace kw::rt {

// The contents between the braces. Invalid dates raise 2034, ambiguous
// forms under strict dates 2033.
Value parseDateLiteral(std::string_view inside, const LangSettings& s);

// A year written with one or two digits, placed by SET CENTURY TO ... ROLLOVER.
int expandYear(int year, const LangSettings& s);

} // namespace kw::rt
