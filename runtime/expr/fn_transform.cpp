// TRANSFORM: a value as text through the platform's format codes ("@" and
// letters before a blank) and picture characters. Every documented code is
// either built or refused with an error: the ones that only steer typing in
// a text box have no text of their own.
#include "runtime/expr/date_format.h"
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace kw::rt::fn {

namespace {

enum class DateForm { Current, British, SystemShort, SystemLong };

struct Mask {
    bool upper = false;                    // @!  text in capitals
    bool insert = false;                   // @R  literals of the picture inserted, not overwriting
    bool zeroBlank = false;                // @Z  zero shown as blanks
    bool leftAlign = false;                // @B
    bool leadZeros = false;                // @L
    bool trim = false;                     // @T
    bool money = false;                    // @$  currency symbol before the number
    bool brackets = false;                 // @(  negative numbers in parentheses
    bool credit = false;                   // @C  CR after a positive number
    bool debit = false;                    // @X  DB after a negative number, in place of its sign
    bool hex = false;                      // @0  hexadecimal
    bool scientific = false;               // @^
    bool centre = false;                   // @I  text centred in its width
    bool right = false;                    // @J  text right-aligned in its width
    DateForm dateForm = DateForm::Current; // @D, @E, @YS, @YL
    size_t width = 0;                      // @S<n>: at most n characters, 0 no limit
    std::string picture;
};

[[noreturn]] void refuseCode(std::string_view code, bool editingOnly)
{
    throw RuntimeError(err::InvalidArgument,
                       "TRANSFORM: format code @" + std::string(code) +
                           (editingOnly ? " only steers typing in a text box; it has no text" : " is not known"));
}

Mask parseMask(std::string_view m)
{
    Mask k;
    if (m.starts_with('@')) {
        size_t end = m.find(' ');
        const std::string_view codes = m.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        for (size_t i = 0; i < codes.size(); ++i) {
            const char c = static_cast<char>(upperByte(static_cast<unsigned char>(codes[i])));
            const char next =
                i + 1 < codes.size() ? static_cast<char>(upperByte(static_cast<unsigned char>(codes[i + 1]))) : 0;
            switch (c) {
            case '!': k.upper = true; break;
            case 'R': k.insert = true; break;
            case 'Z': k.zeroBlank = true; break;
            case 'B': k.leftAlign = true; break;
            case 'L': k.leadZeros = true; break;
            case 'T': k.trim = true; break;
            case '$': k.money = true; break;
            case '(': k.brackets = true; break;
            case 'C': k.credit = true; break;
            case 'X': k.debit = true; break;
            case '0': k.hex = true; break;
            case '^': k.scientific = true; break;
            case 'I': k.centre = true; break;
            case 'J': k.right = true; break;
            case 'D': k.dateForm = DateForm::Current; break;
            case 'E': k.dateForm = DateForm::British; break;
            case 'Y':
                if (next != 'S' && next != 'L')
                    refuseCode(codes.substr(i, next ? 2 : 1), false);
                k.dateForm = next == 'S' ? DateForm::SystemShort : DateForm::SystemLong;
                ++i;
                break;
            case 'S': {
                size_t j = i + 1;
                size_t n = 0;
                while (j < codes.size() && codes[j] >= '0' && codes[j] <= '9' && n < 100000)
                    n = n * 10 + static_cast<size_t>(codes[j++] - '0');
                if (j == i + 1 || n == 0)
                    refuseCode("S without a width", false);
                k.width = n;
                i = j - 1;
                break;
            }
            case 'A':
            case 'K':
            case 'M': refuseCode(std::string_view(&codes[i], 1), true);
            default: refuseCode(std::string_view(&codes[i], 1), false);
            }
        }
        m = end == std::string_view::npos ? std::string_view() : m.substr(end + 1);
    }
    k.picture = std::string(m);
    return k;
}

bool isTextPlaceholder(char c)
{
    switch (c) {
    case 'X':
    case 'x':
    case '9':
    case '#':
    case '!':
    case 'A':
    case 'a':
    case 'N':
    case 'n':
    case 'Y':
    case 'y':
    case 'L':
    case 'l': return true;
    default: return false;
    }
}

std::string formatText(const std::string& value, const Mask& k)
{
    std::string out;
    if (k.picture.empty()) {
        out = value;
    } else {
        size_t vi = 0;
        for (char p : k.picture) {
            if (isTextPlaceholder(p)) {
                char c = vi < value.size() ? value[vi] : ' ';
                ++vi;
                if (p == '!')
                    c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
                out += c;
            } else {
                out += p;
                if (!k.insert)
                    ++vi; // the literal stands in place of the value's character
            }
        }
    }
    if (k.upper)
        for (char& c : out)
            c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

bool isDigitPlace(char c) { return c == '9' || c == '#' || c == '*'; }

std::string leftAligned(const std::string& t)
{
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos || b == 0)
        return t;
    return t.substr(b) + std::string(b, ' ');
}

// CR after a positive number, DB after a negative one.
std::string withSuffix(std::string t, bool negative, bool positive, const Mask& k)
{
    if (k.credit && positive)
        t += " CR";
    if (k.debit && negative)
        t += " DB";
    return t;
}

// @0: the whole part in hexadecimal, eight digits when it fits in 32 bits
// (negative ones as their two's complement), else sixteen.
std::string hexText(double x)
{
    const double w = std::trunc(x);
    if (!std::isfinite(w) || w < -9.2233720368547758e18 || w >= 1.8446744073709552e19)
        return std::string(18, '*');
    char buf[24];
    if (w >= -2147483648.0 && w <= 4294967295.0) {
        const auto n = static_cast<uint32_t>(static_cast<int64_t>(w));
        std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(n));
    } else {
        const auto n = w < 0 ? static_cast<uint64_t>(static_cast<int64_t>(w)) : static_cast<uint64_t>(w);
        std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(n));
    }
    return buf;
}

// @^: mantissa, "E", sign and at least two exponent digits. A picture gives
// the mantissa's decimal places; without one it shows the digits of the
// number's plain form.
std::string scientificText(const Value& v, const Mask& k, const LangSettings& s)
{
    double x = v.number();
    if (!std::isfinite(x))
        return "*";
    char buf[64];
    std::to_chars_result r{};
    if (!k.picture.empty()) {
        const size_t point = k.picture.find('.');
        int places = 0;
        if (point != std::string::npos)
            for (size_t i = point + 1; i < k.picture.size(); ++i)
                places += isDigitPlace(k.picture[i]) ? 1 : 0;
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, places);
    } else {
        const std::string plain = numberText(v, s);
        std::from_chars(plain.data(), plain.data() + plain.size(), x);
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    }
    std::string t(buf, r.ptr);
    std::replace(t.begin(), t.end(), 'e', 'E');
    return t;
}

// @L without a picture: zeros fill the platform's default width of ten.
std::string zeroFilled(const std::string& t)
{
    constexpr size_t kDefaultWidth = 10;
    if (t.size() >= kDefaultWidth)
        return t;
    const bool negative = t.starts_with('-');
    std::string out = negative ? "-" : "";
    out.append(kDefaultWidth - t.size(), '0');
    out += negative ? t.substr(1) : t;
    return out;
}

std::string plainNumber(const Value& v, const Mask& k, const LangSettings& s)
{
    std::string t = numberText(v, s);
    const bool negative = t.starts_with('-');
    const bool positive = !negative && t.find_first_of("123456789") != std::string::npos;
    if (k.zeroBlank && v.number() == 0.0)
        return std::string(t.size(), ' ');
    if (k.leadZeros)
        t = zeroFilled(t);
    if (negative && (k.brackets || k.debit))
        t.erase(0, 1);
    if (negative && k.brackets)
        t = "(" + t + ")";
    if (k.money)
        t.insert(0, "$");
    return withSuffix(std::move(t), negative, positive, k);
}

std::string pictureNumber(const Value& v, const Mask& k)
{
    const std::string& pic = k.picture;
    const size_t point = pic.find('.');
    int intPlaces = 0, decPlaces = 0;
    for (size_t i = 0; i < pic.size(); ++i)
        if (isDigitPlace(pic[i]))
            (point != std::string::npos && i > point ? decPlaces : intPlaces)++;

    const double x = v.number();
    if (!std::isfinite(x))
        return std::string(pic.size(), '*');
    const bool negative = roundHalfAway(x, decPlaces) < 0;
    const double magnitude = std::fabs(roundHalfAway(x, decPlaces));
    // Room for the 309 whole digits of the largest double and every place.
    std::string buf(320 + static_cast<size_t>(decPlaces), '\0');
    const auto end =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, decPlaces).ptr;
    const std::string digits(buf.data(), end);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    if (whole == "0" && intPlaces == 0)
        whole.clear();
    const bool signInside = negative && !k.brackets && !k.debit;
    if (static_cast<int>(whole.size()) + (signInside ? 1 : 0) > intPlaces)
        return std::string(pic.size(), '*'); // does not fit

    std::string out = pic;
    // Whole part, right to left from the point.
    const size_t intEnd = point == std::string::npos ? pic.size() : point;
    int next = static_cast<int>(whole.size()) - 1;
    bool signPlaced = !signInside;
    for (size_t i = intEnd; i-- > 0;) {
        const char p = pic[i];
        const char fill = k.leadZeros ? '0' : (p == '*' ? '*' : ' ');
        if (isDigitPlace(p)) {
            if (next >= 0) {
                out[i] = whole[static_cast<size_t>(next--)];
            } else if (!signPlaced && !k.leadZeros) {
                out[i] = '-';
                signPlaced = true;
            } else {
                out[i] = fill;
            }
        } else if (p == ',') {
            // A separator shows only between digits; else it takes the fill
            // of the place to its right.
            const bool starFill = i + 1 < intEnd && out[i + 1] == '*';
            out[i] = next >= 0 || k.leadZeros ? ',' : (starFill ? '*' : ' ');
        }
    }
    if (!signPlaced) {
        // Leading zeros fill to the left edge: the sign takes the first place.
        const size_t first = out.find_first_of("0123456789");
        if (first != std::string::npos)
            out[first] = '-';
    }
    // Decimal places, left to right after the point.
    size_t f = 0;
    for (size_t i = intEnd + 1; i < pic.size(); ++i)
        if (isDigitPlace(pic[i]))
            out[i] = f < fraction.size() ? fraction[f++] : '0';

    if (k.zeroBlank && x == 0.0)
        return std::string(out.size(), ' ');
    if (negative && k.brackets) {
        const size_t b = out.find_first_not_of(' ');
        if (b != std::string::npos && b > 0)
            out[b - 1] = '(';
        else
            out.insert(0, "(");
        out += ')';
    }
    if (k.money) {
        const size_t b = out.find_first_not_of(' ');
        if (b != std::string::npos && b > 0)
            out[b - 1] = '$';
        else
            out.insert(0, "$");
    }
    return withSuffix(std::move(out), negative, magnitude > 0 && !negative, k);
}

std::string formatNumber(const Value& v, const Mask& k, const LangSettings& s)
{
    if (k.hex)
        return hexText(v.number());
    if (k.scientific)
        return scientificText(v, k, s);
    if (k.picture.empty())
        return plainNumber(v, k, s);
    const size_t floating = k.picture.find("$$");
    if (floating == std::string::npos)
        return pictureNumber(v, k);
    // "$$": a currency symbol that floats next to the digits, as @$ does.
    Mask f = k;
    f.picture.replace(floating, 2, "  ");
    f.money = true;
    return pictureNumber(v, f);
}

// Dates in the form the codes choose; a picture then shapes the text.
std::string formatDate(const Value& v, const Mask& k, const LangSettings& s)
{
    LangSettings d = s;
    switch (k.dateForm) {
    case DateForm::Current: break;
    case DateForm::British: d.dateOrder = DateOrder::British; break;
    case DateForm::SystemShort: d.dateOrder = DateOrder::Short; break;
    case DateForm::SystemLong: d.dateOrder = DateOrder::Long; break;
    }
    const std::string t = valueText(v, d);
    return k.picture.empty() ? t : formatText(t, k);
}

// A logical through a picture: Y gives Y or N, L gives T or F.
std::string formatLogical(bool b, const Mask& k)
{
    const size_t at = k.picture.find_first_not_of(' ');
    if (at != std::string::npos) {
        const char p = static_cast<char>(upperByte(static_cast<unsigned char>(k.picture[at])));
        if (p == 'Y')
            return b ? "Y" : "N";
        if (p == 'L')
            return b ? "T" : "F";
    }
    const std::string t = b ? ".T." : ".F.";
    return k.picture.empty() ? t : formatText(t, k);
}

// @I and @J: the text's content placed in its own width.
std::string placed(const std::string& t, bool centre)
{
    const std::string content = trimmed(t);
    const size_t room = t.size() - content.size();
    const size_t left = centre ? room / 2 : room;
    return std::string(left, ' ') + content + std::string(room - left, ' ');
}

} // namespace

Value transform(const LangSettings& s, Args a)
{
    const Value& v = a[0];
    if (!has(a, 1) || v.isNull())
        return Value::character(valueText(v, s));
    const Mask k = parseMask(textArg(a, 1, "TRANSFORM"));
    std::string out;
    if (v.isCharacter())
        out = formatText(v.text(), k);
    else if (v.isNumber())
        out = formatNumber(v, k, s);
    else if (v.isDate() || v.isDateTime())
        out = formatDate(v, k, s);
    else if (v.isLogical())
        out = formatLogical(v.logical(), k);
    else
        out = valueText(v, s);
    if (k.leftAlign)
        out = leftAligned(out);
    if (k.centre || k.right)
        out = placed(out, k.centre);
    if (k.trim)
        out = trimmed(out);
    if (k.width > 0 && out.size() > k.width)
        out.resize(k.width);
    if (k.upper)
        for (char& c : out)
            c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return Value::character(std::move(out));
}

} // namespace kw::rt::fn
