/*
 * Turns field values into the text of a grid cell, and edited text back into a value. The two
 * directions are cellText and cellValue; the first looks at the memo types and then at the value's
 * kind, the second goes by the field's type letter alone. Bad input comes back from cellValue as
 * an empty optional with the reason in its error string, so the result must be tested before use.
 * No state is kept: the SET options arrive with each call.
 */
#include "runtime/ui/browse/browse_values.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/lang/command_text.h"
#include "runtime/value/text_trim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kw::rt {

namespace {

bool isMemoLike(char t) { return isMemoType(t); }

// Sign, digits, at most one point, at least one digit.
bool plainNumber(const std::string& t, bool allowPoint)
{
    // Stricter than strtod, which would also take "1e5", "0x10" or "inf". Here "-.5" passes, while
    // "." and "+" fail for want of a digit.
    size_t i = 0, digits = 0;
    bool point = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && allowPoint && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

} // namespace

bool numericField(const FieldDef& f)
{
    return f.type == 'N' || f.type == 'F' || f.type == 'B' || f.type == 'I' || f.type == 'Y';
}

bool cellEditable(const FieldDef& f) { return !isMemoLike(f.type); }

int fieldDisplayWidth(const FieldDef& f, const LangSettings& s)
{
    // A four-digit year adds two characters to both date types, and the date-time widths are the
    // date widths plus 12 for the time.
    switch (f.type) {
    case 'D': return s.century ? 10 : 8;
    case 'T': return s.century ? 22 : 20;
    case 'L': return 1;
    case 'I': return 11;
    case 'Y': return 20;
    case 'B': return 20;
    case 'M':
    case 'G':
    case 'W':
    case 'P': return 4;
    default: return f.width > 0 ? f.width : 10;
    }
}

std::string cellText(const Value& v, const FieldDef* f, const LangSettings& s)
{
    // Tested before the value's kind, so a null in a memo field reads "memo" and not ".NULL.".
    if (f && isMemoLike(f->type))
        return v.isCharacter() && !v.text().empty() ? "Memo" : "memo";
    switch (v.kind()) {
    case ValueKind::Character: return trimmedRight(v.text());
    case ValueKind::Logical: return v.logical() ? "T" : "F";
    case ValueKind::Null: return ".NULL.";
    case ValueKind::Numeric:
        if (f && (f->type == 'N' || f->type == 'F'))
            return trimBlanks(strText(v.number(), f->width, f->decimals));
        return valueText(v, s);
    case ValueKind::Object:
    case ValueKind::Array: return {};
    default: return valueText(v, s);
    }
}

std::optional<Value> cellValue(const std::string& typed, const FieldDef& f, const LangSettings& s, std::string& error)
{
    const std::string t = trimBlanks(typed);
    switch (f.type) {
    case 'N':
    case 'F':
    case 'B':
    case 'I':
    case 'Y': {
        // Clearing a numeric cell stores zero in the field's own kind of value; it is not an
        // error.
        if (t.empty())
            return f.type == 'I'   ? Value::integer(0)
                   : f.type == 'Y' ? Value::currency(0)
                                   : Value::numeric(0, f.decimals);
        if (!plainNumber(t, f.type != 'I')) {
            error = "Invalid number.";
            return std::nullopt;
        }
        const double d = std::strtod(t.c_str(), nullptr);
        if (f.type == 'I') {
            // The range is checked on the double, because converting one that int32_t cannot hold
            // is undefined.
            if (d < -2147483647.0 || d > 2147483647.0) {
                error = "Numeric overflow.";
                return std::nullopt;
            }
            return Value::integer(static_cast<int32_t>(d));
        }
        if (f.type == 'Y') {
            // Currency is held in ten-thousandths, so 12.5 becomes 125000. The limit keeps the
            // scaled number within 64 bits.
            if (std::fabs(d) >= 922337203685477.0) {
                error = "Numeric overflow.";
                return std::nullopt;
            }
            return Value::currency(std::llround(d * 10000.0));
        }
        if (f.type != 'B') {
            // The number must fit the width with all the field's decimals.
            char buf[400];
            // With width 6 and 2 decimals, 123.456 prints as "123.46" and fits, while 1234.5
            // prints as "1234.50", seven characters, and is refused.
            std::snprintf(buf, sizeof buf, "%.*f", f.decimals, d);
            if (static_cast<int>(std::strlen(buf)) > f.width) {
                error = "Numeric overflow.";
                return std::nullopt;
            }
        }
        return Value::numeric(d, f.decimals);
    }
    case 'L':
        if (t.empty() || t == "F" || t == "f" || t == "N" || t == "n" || t == ".F." || t == ".f.")
            return Value::logical(false);
        if (t == "T" || t == "t" || t == "Y" || t == "y" || t == ".T." || t == ".t.")
            return Value::logical(true);
        error = "Invalid input.";
        return std::nullopt;
    case 'D': {
        // Text without a digit, such as the bare separators "/  /", means an empty date. From here
        // on a zero from parseDate can only mean a failed parse.
        if (t.find_first_of("0123456789") == std::string::npos)
            return Value::date(0);
        const int32_t jd = parseDate(t, s);
        if (jd == 0) {
            error = "Invalid date.";
            return std::nullopt;
        }
        return Value::date(jd);
    }
    case 'T': {
        if (t.find_first_of("0123456789") == std::string::npos)
            return Value::dateTime(0);
        const int64_t ms = parseDateTime(t, s);
        if (ms == 0) {
            error = "Invalid date.";
            return std::nullopt;
        }
        return Value::dateTime(ms);
    }
    default:
        // Character data as typed: leading blanks count (a size cell's mark).
        return Value::character(trimmedRight(typed));
    }
}

} // namespace kw::rt
