#pragma once
// The date format SET DATE chooses: the order of day, month and year, the
// separator it brings (SET MARK replaces it until the next SET DATE), and
// the system's own short and long forms.
#include "runtime/expr/settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace kw::rt {

enum class DatePart { Month, Day, Year };

// The order in which dates are written and read under the switches; SHORT
// and LONG take it from the system's formats.
std::array<DatePart, 3> datePartOrder(const LangSettings& s);

// The separator SET DATE puts in force for a format.
char defaultDateMark(DateOrder o);

// SHORT and LONG: the system writes the date; SET MARK and SET CENTURY have
// no say.
bool isSystemDateFormat(DateOrder o);

// The date in the system's short or long form; the empty date is blank.
std::string systemDateText(int32_t jd, bool longForm);

// A date in the system's short or long form read back (month and day names
// as the system writes them); 0 when the text is not one.
int32_t parseSystemDate(const std::string& text, bool longForm);

} // namespace kw::rt
