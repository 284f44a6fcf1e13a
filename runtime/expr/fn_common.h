#pragma once
// Shared helpers of the built-in function files: argument reading with the
// platform's error numbers, and the declarations the table in builtins.cpp
// points at. Internal to runtime/lang.
#include "runtime/expr/settings.h"
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kw::rt::fn {

using Args = std::span<const Value>;

// The longest text the platform builds (SPACE, REPLICATE, PADR ...).
inline constexpr int64_t kMaxText = 16'777'184;

[[noreturn]] void mismatch(std::string_view function);    // 9
[[noreturn]] void badArgument(std::string_view function); // 11

inline bool has(Args a, size_t i) { return i < a.size(); }

const std::string& textArg(Args a, size_t i, std::string_view function);
// The same bytes without making a lent text copy them.
std::string_view textViewArg(Args a, size_t i, std::string_view function);
// Numeric, integer or currency.
double numberArg(Args a, size_t i, std::string_view function);
// A count or position: the number's whole part, as the platform truncates.
int64_t wholeArg(Args a, size_t i, std::string_view function);
// Julian day of a date or the date part of a date-time.
int32_t dayArg(Args a, size_t i, std::string_view function);

// Whole-number results (LEN, AT, YEAR ...) are numeric with no decimals.
inline Value count(int64_t n) { return Value::numeric(static_cast<double>(n), 0); }

// Decimals a number shows: its own when it carries them, SET DECIMALS else.
int shownDecimals(const Value& v, const LangSettings& s);

// Rounds half away from zero at `decimals` places (negative: left of the
// point), forgiving the binary representation error of values such as 2.675.
double roundHalfAway(double v, int decimals);

// Windows-1252 letter case.
unsigned char upperByte(unsigned char c);
unsigned char lowerByte(unsigned char c);
bool isLetterByte(unsigned char c);

// Names of days and months, English, capitalised.
std::string_view dayName(int dow);     // 1 = Sunday
std::string_view monthName(int month); // 1 = January

} // namespace kw::rt::fn

namespace kw::rt::fn {

#define KW_BUILTIN(name) Value name(const LangSettings& s, Args a)

// clang-format off
// fn_text.cpp
KW_BUILTIN(alltrim); KW_BUILTIN(ltrim); KW_BUILTIN(rtrim); KW_BUILTIN(left); KW_BUILTIN(right);
KW_BUILTIN(substr); KW_BUILTIN(len); KW_BUILTIN(upper); KW_BUILTIN(lower); KW_BUILTIN(proper);
KW_BUILTIN(space); KW_BUILTIN(replicate); KW_BUILTIN(padr); KW_BUILTIN(padl); KW_BUILTIN(padc);
KW_BUILTIN(at); KW_BUILTIN(atc); KW_BUILTIN(rat); KW_BUILTIN(occurs); KW_BUILTIN(stuff);
KW_BUILTIN(strtran); KW_BUILTIN(chrtran); KW_BUILTIN(chr); KW_BUILTIN(asc); KW_BUILTIN(isalpha);
KW_BUILTIN(isdigit); KW_BUILTIN(isupper); KW_BUILTIN(islower); KW_BUILTIN(like);
KW_BUILTIN(strextract); KW_BUILTIN(getwordcount); KW_BUILTIN(getwordnum); KW_BUILTIN(sys);
KW_BUILTIN(isblank);

// fn_number.cpp
KW_BUILTIN(abs); KW_BUILTIN(int_); KW_BUILTIN(round); KW_BUILTIN(ceiling); KW_BUILTIN(floor);
KW_BUILTIN(mod); KW_BUILTIN(sqrt); KW_BUILTIN(exp); KW_BUILTIN(log); KW_BUILTIN(log10);
KW_BUILTIN(sign); KW_BUILTIN(pi); KW_BUILTIN(bitand_); KW_BUILTIN(bitor_); KW_BUILTIN(bitxor_);
KW_BUILTIN(bitlshift); KW_BUILTIN(bitrshift); KW_BUILTIN(rgb); KW_BUILTIN(rand);

// fn_settings.cpp
KW_BUILTIN(set);

// fn_convert.cpp
KW_BUILTIN(str); KW_BUILTIN(val);

// fn_transform.cpp
KW_BUILTIN(transform);

// fn_date.cpp
KW_BUILTIN(date); KW_BUILTIN(datetime); KW_BUILTIN(ctod); KW_BUILTIN(ctot); KW_BUILTIN(dtoc);
KW_BUILTIN(dtos); KW_BUILTIN(ttoc); KW_BUILTIN(ttod); KW_BUILTIN(dtot); KW_BUILTIN(year);
KW_BUILTIN(month); KW_BUILTIN(day); KW_BUILTIN(dow); KW_BUILTIN(cdow); KW_BUILTIN(cmonth);
KW_BUILTIN(gomonth); KW_BUILTIN(hour); KW_BUILTIN(minute); KW_BUILTIN(sec); KW_BUILTIN(seconds);
KW_BUILTIN(time); KW_BUILTIN(mdy); KW_BUILTIN(dmy); KW_BUILTIN(week);
// clang-format on

#undef KW_BUILTIN

} // namespace kw::rt::fn
