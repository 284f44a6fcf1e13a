#pragma once
// Number and value texts as the platform writes them, for the built-ins and
// for whoever else shows values (the `?` output, text + value conversions).
#include "runtime/expr/settings.h"
#include "runtime/value/value.h"

#include <string>

namespace kw::rt {

// STR(value, width, decimals): right-aligned in `width` characters, rounded
// half away from zero; decimals are dropped as far as needed to fit, a value
// whose whole part does not fit is written in scientific form when at least
// one digit of mantissa fits, else as `width` asterisks.
std::string strText(double value, int width = 10, int decimals = 0);

// A number as TRANSFORM writes it without a picture: no padding, with the
// decimals it shows (its own, four for currency, none for integers, SET
// DECIMALS for computed numbers).
std::string numberText(const Value& number, const LangSettings& s);

// Any value as TRANSFORM writes it without a picture: text unchanged,
// numbers as numberText, dates as DTOC, date-times as TTOC, logicals as
// ".T."/".F.", null as ".NULL.". Objects and arrays are a type mismatch (9).
std::string valueText(const Value& v, const LangSettings& s);

} // namespace kw::rt
