#pragma once
// The date forms of exchange files and version numbers, universal-time
// texts, and the small time conversions that stored expressions call.
// Dates are Julian day numbers (0 = the empty date); date-times are the
// platform's unit (milliseconds since Julian day 0).
#include <QTimeZone>

#include <cstdint>
#include <string>
#include <string_view>

namespace kw::core {

// YYYYMMDD as it is; below 810101 a YYMMDD of 2000-2080; anything else
// gets 19000000 added (YYMMDD of 1981-1999, or CYYMMDD with C = 1).
int32_t datenum(double number);
// YYYYMMDD, or YYMMDD below 1000000 with the century datenum gives it
// (below 810101 the 2000s, else the 1900s).
int32_t date8or6(double number);
// CYYMMDD: C "0" for years beginning with 19, "1" otherwise; seven blanks
// for the empty date.
std::string date827(int32_t jd);
// MMDDYYYY; eight blanks for the empty date.
std::string date8c(int32_t jd);
// From MMDDYYYY (month 1-2, day 3-4, year from 5 on).
int32_t date8d(std::string_view text);
// The number YYMMDD (two-digit year): six digits at most.
int32_t date8n(int32_t jd);
// YYYY-MM-DD; ten blanks for the empty date.
std::string date10c(int32_t jd);
// From YYYY-MM-DD.
int32_t date10d(std::string_view text);
// The release date in a version number: its first, third and fourth
// characters are year ("0"-"9" 1990-1999, "A" 2000 ...), month and day
// ("1"-"9", then "A" = 10 ...).
int32_t vrs2date(std::string_view versionNumber);
// A local date-time in universal time: format 1 "YYYY-MM-DDTHH:MM:SSZ",
// 2 "Fri, 04 Jul 2003 18:30:00 GMT", 3 "Fri Jul 04 18:30:00 GMT 2003";
// any other format gives "".
std::string xmldatetime(int64_t localDateTimeMs, int format = 1, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The bytes of a text as an integer, least significant first; signed reads
// the value as 32-bit two's complement.
double wordtoint(std::string_view bytes, bool isSigned);
// The time-zone bias now, in seconds west of universal time.
int tim_bias();
// hh:mm:ss of the time of day that many seconds after midnight, on the
// 24-hour clock (an hour modulo 12 without am/pm would be read wrongly).
std::string sectochar(double seconds);
// Elapsed time between two date-times, whole seconds, HH:MM:SS.
std::string wait_timer(int64_t startMs, int64_t endMs);

} // namespace kw::core
