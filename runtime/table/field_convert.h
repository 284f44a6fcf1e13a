#pragma once
// Conversions between values of different kinds for fields of another type,
// as append-from and the text sources of tables need them, and the text forms
// of dates and date-times used outside the tables (ISO 8601).
#include "runtime/table/field.h"
#include "runtime/value/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kw::rt {

// The value converted to what a field of this definition holds. `lossy` is set
// when information is lost on the way (text that is not a number, a time cut
// from a date, null into a field that does not accept it ...). Cutting to the
// field's width is reported by TableFile::setValue, not here.
Value convertForField(const Value& v, const FieldDef& f, bool& lossy);

// "YYYY-MM-DD" or "YYYYMMDD"; empty text is the empty date (0).
bool parseDateText(std::string_view text, int32_t& jd);
// "YYYY-MM-DDTHH:MM[:SS[.mmm]]" (a space for the T is fine), "YYYYMMDDhhmmss",
// or a date alone; empty text is the empty date-time (0).
bool parseDateTimeText(std::string_view text, int64_t& ms);
// "YYYY-MM-DD"; "" for the empty date.
std::string isoDate(int32_t jd);
// "YYYY-MM-DDTHH:MM:SS", with ".mmm" when there are milliseconds; "" when empty.
std::string isoDateTime(int64_t ms);

} // namespace kw::rt
