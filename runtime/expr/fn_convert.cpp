// STR and VAL, and the texts of numbers and values shared with the rest of
// the language.
#include "runtime/expr/fn_convert.h"

#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_date.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>

namespace kw::rt {

namespace {

// Number texts never follow the user's locale: the platform writes a point.
std::string fixed(double v, int decimals)
{
    // The largest double has 309 digits before the point, so sign, point and the 18 decimals STR
    // allows still fit.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string t(buf, r.ptr);
    // A small negative such as -0.001 at two decimals comes out as -0.00, which holds nothing but
    // these characters.
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos)
        t.erase(0, 1); // no "-0"
    return t;
}

std::string padLeft(std::string t, int width)
{
    if (static_cast<int>(t.size()) < width)
        t.insert(0, static_cast<size_t>(width) - t.size(), ' ');
    return t;
}

} // namespace

// Tries the fixed form with ever fewer decimals, then the scientific form with ever fewer digits,
// and last fills the width with asterisks. 123.456 at width 5 and 3 decimals passes 123.456 and
// 123.46, both too long, and returns 123.5.
std::string strText(double value, int width, int decimals)
{
    const std::string stars(static_cast<size_t>(std::max(width, 0)), '*');
    if (!std::isfinite(value) || width <= 0)
        return stars;
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        // Each pass rounds the original value, not the previous text: 0.449 must give 0.4 at one
        // decimal, not 0.5 by way of 0.45.
        std::string t = fixed(fn::roundHalfAway(value, d), d);
        // A fraction loses its leading zero before it loses a decimal.
        if (static_cast<int>(t.size()) > width && d > 0) {
            // 0.25 at width 3 becomes .25 and keeps both decimals.
            if (t.starts_with("0."))
                t.erase(0, 1);
            else if (t.starts_with("-0."))
                t.erase(1, 1);
        }
        if (static_cast<int>(t.size()) <= width)
            return padLeft(std::move(t), width);
    }
    // The whole part does not fit: mantissa, "E", sign and exponent.
    // A three-digit exponent costs one more mantissa digit.
    for (int mantissa = width - 6 - (value < 0 ? 1 : 0); mantissa >= 1; --mantissa) {
        char buf[400];
        // mantissa counts the digits after the point; the 6 taken off the width are the leading
        // digit, point, E, exponent sign and two exponent digits. 123456789 at width 8 leaves 2
        // and gives 1.23E+08.
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, mantissa);
        std::string t(buf, r.ptr);
        for (char& c : t)
            c = c == 'e' ? 'E' : c;
        if (static_cast<int>(t.size()) <= width)
            return padLeft(std::move(t), width);
    }
    return stars;
}

std::string numberText(const Value& number, const LangSettings& s)
{
    switch (number.kind()) {
    case ValueKind::Integer: return std::to_string(number.integerValue());
    case ValueKind::Currency: {
        const int64_t u = number.currencyUnits();
        // Negating as unsigned also gives the right magnitude for the smallest int64_t, whose
        // signed negation would overflow.
        const uint64_t m = u < 0 ? 0 - static_cast<uint64_t>(u) : static_cast<uint64_t>(u);
        char buf[40];
        // The sign is written apart because the whole part may be 0: -5000 units give -0.5000.
        std::snprintf(buf, sizeof buf, "%s%llu.%04llu", u < 0 ? "-" : "", static_cast<unsigned long long>(m / 10000),
                      static_cast<unsigned long long>(m % 10000));
        return buf;
    }
    case ValueKind::Numeric: {
        const double v = number.number();
        const int d = fn::shownDecimals(number, s);
        // From 1e20 on the whole part needs 21 digits, so strText at width 20 turns to the
        // scientific form; its padding is then removed.
        if (!std::isfinite(v) || std::fabs(v) >= 1e20) {
            std::string t = strText(v, 20, d);
            t.erase(0, t.find_first_not_of(' '));
            return t;
        }
        return fixed(fn::roundHalfAway(v, d), d);
    }
    default: fn::mismatch("TRANSFORM");
    }
}

std::string valueText(const Value& v, const LangSettings& s)
{
    switch (v.kind()) {
    case ValueKind::Character: return v.text();
    case ValueKind::Numeric:
    case ValueKind::Integer:
    case ValueKind::Currency: return numberText(v, s);
    case ValueKind::Date: return dateText(v.julianDay(), s);
    case ValueKind::DateTime: return dateTimeText(v.dateTimeMs(), s);
    case ValueKind::Logical: return v.logical() ? ".T." : ".F.";
    case ValueKind::Null: return ".NULL.";
    default: fn::mismatch("TRANSFORM");
    }
}

namespace fn {

Value str(const LangSettings&, Args a)
{
    const double v = numberArg(a, 0, "STR");
    const int64_t width = has(a, 1) ? wholeArg(a, 1, "STR") : 10;
    const int64_t decimals = has(a, 2) ? wholeArg(a, 2, "STR") : 0;
    // The range is checked in 64 bits, before the casts to int could cut a large value.
    if (width < 1 || width > 255 || decimals < 0 || decimals > 18)
        badArgument("STR");
    return Value::character(strText(v, static_cast<int>(width), static_cast<int>(decimals)));
}

// Finds by hand the longest leading part that reads as a number and converts just that: "12.50 kg"
// gives 12.5.
Value val(const LangSettings& s, Args a)
{
    const std::string& t = textArg(a, 0, "VAL");
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    const size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    const auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    size_t digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    int written = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++written;
        }
    }
    // A lone sign or point ends here too, so the conversion below has at least one digit.
    if (digits + static_cast<size_t>(written) == 0)
        return Value::numeric(0.0, s.decimals);
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        size_t k = i + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-'))
            ++k;
        // The E belongs to the number only when a digit follows, so "5EUR" reads as 5.
        if (digit(k)) {
            while (digit(k))
                ++k;
            i = k;
        }
    }
    double v = 0;
    const char* from = t.data() + start;
    if (*from == '+')
        ++from; // from_chars takes no plus sign
    std::from_chars(from, t.data() + i, v);
    // The decimals written are kept when they exceed the setting: "1.2345" carries 4 under a
    // setting of 2.
    return Value::numeric(v, std::max(written, s.decimals));
}

} // namespace fn

} // namespace kw::rt
