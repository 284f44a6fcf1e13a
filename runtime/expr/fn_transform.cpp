// TRANSFORM: a value as text through the platform's format codes ("@" and
// letters before a blank) and picture characters.
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kw::rt::fn {

namespace {

struct Mask {
    bool upper = false;     // @!  text in capitals
    bool insert = false;    // @R  literals of the picture inserted, not overwriting
    bool zeroBlank = false; // @Z  zero shown as blanks
    bool leftAlign = false; // @B
    bool leadZeros = false; // @L
    bool trim = false;      // @T
    bool money = false;     // @$  currency symbol before the number
    bool brackets = false;  // @(  negative numbers in parentheses
    std::string picture;
};

Mask parseMask(std::string_view m)
{
    Mask k;
    if (m.starts_with('@')) {
        size_t end = m.find(' ');
        const std::string_view codes = m.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        for (char c : codes) {
            switch (upperByte(static_cast<unsigned char>(c))) {
            case '!': k.upper = true; break;
            case 'R': k.insert = true; break;
            case 'Z': k.zeroBlank = true; break;
            case 'B': k.leftAlign = true; break;
            case 'L': k.leadZeros = true; break;
            case 'T': k.trim = true; break;
            case '$': k.money = true; break;
            case '(': k.brackets = true; break;
            default: break; // codes for input or for other kinds change nothing here
            }
        }
        m = end == std::string_view::npos ? std::string_view() : m.substr(end + 1);
    }
    k.picture = std::string(m);
    return k;
}

std::string trimBoth(const std::string& t)
{
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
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

std::string formatNumber(const Value& v, const Mask& k, const LangSettings& s)
{
    const double x = v.number();
    if (k.picture.empty()) {
        std::string t = numberText(v, s);
        if (k.zeroBlank && x == 0.0)
            return std::string(t.size(), ' ');
        if (k.brackets && x < 0)
            t = "(" + t.substr(1) + ")";
        if (k.money)
            t.insert(0, "$");
        return t;
    }
    const std::string& pic = k.picture;
    const size_t point = pic.find('.');
    int intPlaces = 0, decPlaces = 0;
    for (size_t i = 0; i < pic.size(); ++i)
        if (isDigitPlace(pic[i]))
            (point != std::string::npos && i > point ? decPlaces : intPlaces)++;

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
    const bool signInside = negative && !k.brackets;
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
    return out;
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
    else
        out = valueText(v, s); // dates, date-times and logicals keep their plain form
    if (k.leftAlign)
        out = leftAligned(out);
    if (k.trim)
        out = trimBoth(out);
    return Value::character(std::move(out));
}

} // namespace kw::rt::fn
