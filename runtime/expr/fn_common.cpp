/*
 * Reads and checks the arguments of built-in functions, and supplies stateless helpers for
 * rounding, letter case and calendar names. The argument readers test first that the argument is
 * there, then its type, and raise badArgument or mismatch with the function's name, so what they
 * return has the type asked for. wholeArg builds on numberArg, and isLetterByte on the two case
 * mappings.
 */
#include "runtime/expr/fn_common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <limits>

namespace kw::rt::fn {

void mismatch(std::string_view function)
{
    throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (" + std::string(function) + ")");
}

void badArgument(std::string_view function)
{
    throw RuntimeError(err::InvalidArgument,
                       "Function argument value, type, or count is invalid (" + std::string(function) + ")");
}

const std::string& textArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isCharacter())
        mismatch(function);
    return a[i].text();
}

std::string_view textViewArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isCharacter())
        mismatch(function);
    return a[i].textView();
}

double numberArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isNumber())
        mismatch(function);
    return a[i].number();
}

int64_t wholeArg(Args a, size_t i, std::string_view function)
{
    const double v = numberArg(a, i, function);
    // clamp lets NaN through, and converting NaN to an integer is undefined, so it is refused
    // first.
    if (std::isnan(v))
        badArgument(function);
    // Far beyond any text length or position; keeps the conversion defined.
    constexpr double kLimit = 1e15;
    return static_cast<int64_t>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

int32_t dayArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isDate() && !a[i].isDateTime())
        mismatch(function);
    return a[i].julianDay();
}

int shownDecimals(const Value& v, const LangSettings& s)
{
    switch (v.kind()) {
    case ValueKind::Integer: return 0;
    case ValueKind::Currency: return 4;
    // A negative count means the number carries no decimals of its own.
    default: return v.decimals() >= 0 ? v.decimals() : s.decimals;
    }
}

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    decimals = std::clamp(decimals, -18, 18);
    const double p = std::pow(10.0, std::abs(decimals));
    // p is a positive power of ten either way, so negative decimals divide first: 1250 at -2 gives
    // 12.5, rounds to 13 and returns 1300.
    double scaled = decimals >= 0 ? v * p : v / p;
    if (std::abs(scaled) >= 1e15)
        return v; // no digit left to round at this magnitude
    // Fifteen significant digits drop the binary noise: 2.675 * 100 is
    // 267.49999999999997 in binary but 267.5 as written.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, 15).ptr;
    // Reading the short text back replaces scaled, so 2.675 at 2 places rounds from 267.5 to 268
    // and returns 2.68.
    std::from_chars(buf, end, scaled);
    const double r = std::round(scaled);
    return decimals >= 0 ? r / p : r * p;
}

unsigned char upperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // 0xF7 is the division sign, amid the small letters. 0xFF stays out of the range because 32
    // below it lies ß, not its capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    // The capitals of these four do not lie 32 below them.
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

unsigned char lowerByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // 0xD7 is the multiplication sign; 0xDF (ß) is left out, as adding 32 would turn it into ÿ.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

bool isLetterByte(unsigned char c)
{
    // A byte that either mapping changes is a letter; the three named ones have no other case
    // here.
    return upperByte(c) != c || lowerByte(c) != c || c == 0xDF /* ß */ || c == 0xAA || c == 0xBA;
}

std::string_view dayName(int dow)
{
    static constexpr std::array<std::string_view, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                              "Thursday", "Friday", "Saturday"};
    // A number out of range gives an empty view; the others point at static text and stay valid.
    return dow >= 1 && dow <= 7 ? names[static_cast<size_t>(dow - 1)] : std::string_view();
}

std::string_view monthName(int month)
{
    static constexpr std::array<std::string_view, 12> names = {"January",   "February", "March",    "April",
                                                               "May",       "June",     "July",     "August",
                                                               "September", "October",  "November", "December"};
    return month >= 1 && month <= 12 ? names[static_cast<size_t>(month - 1)] : std::string_view();
}

} // namespace kw::rt::fn
