/*
 * Turns a value of one kind into one that a field of another type can take, and reads and writes
 * ISO date texts. convertForField picks the conversion by the field's type and leans on the text
 * helpers: character values go through the parsers, while dates going into text fields are built
 * from the ISO forms with their separators removed. Dates travel as Julian day numbers and
 * date-times as milliseconds, that day number times kMsPerDay plus the time of day; 0 stands for
 * empty in both.
 */
#include "runtime/table/field_convert.h"

#include "runtime/table/dbf_format.h"
#include "runtime/value/date.h"

#include <cmath>
#include <cstdio>

namespace kw::rt {

namespace {

// Strips NUL bytes as well as blanks from both ends. The result is a view into the caller's text,
// so that text must outlive it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\0'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// Reads exactly n digits from position at. The length check comes first, so callers may ask for
// digits beyond the end and simply get false; out may hold a partial number after a failure.
bool digits(std::string_view s, size_t at, size_t n, int& out)
{
    if (at + n > s.size())
        return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Accepts an optional sign, at most one point and at least one digit: "-.5" and "5." pass, while
// ".", "+" and "1e3" do not.
bool isNumberText(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool any = false, dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            any = true;
        else if (s[i] == '.' && !dot)
            dot = true;
        else
            return false;
    }
    return any;
}

// Integers and currency are tested before decimals(), so currency keeps four places whatever its
// decimals say; a negative count of decimals means none is set, and up to 15 significant digits
// are written.
std::string numberText(const Value& v)
{
    char buf[64];
    if (v.isInteger())
        std::snprintf(buf, sizeof buf, "%d", v.integerValue());
    else if (v.isCurrency())
        std::snprintf(buf, sizeof buf, "%.4f", v.number());
    else if (v.decimals() >= 0)
        std::snprintf(buf, sizeof buf, "%.*f", v.decimals(), v.number());
    else
        std::snprintf(buf, sizeof buf, "%.15g", v.number());
    return buf;
}

} // namespace

// The trimmed length picks the form, ten characters with dashes or eight digits, and jd stays 0
// when the text or the calendar date is refused. Empty text succeeds with 0, so a caller that
// needs a real date must check jd as well.
bool parseDateText(std::string_view text, int32_t& jd)
{
    const std::string_view s = trimmed(text);
    jd = 0;
    if (s.empty())
        return true;
    int y = 0, m = 0, d = 0;
    bool ok = false;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        ok = digits(s, 0, 4, y) && digits(s, 5, 2, m) && digits(s, 8, 2, d);
    else if (s.size() == 8)
        ok = digits(s, 0, 4, y) && digits(s, 4, 2, m) && digits(s, 6, 2, d);
    if (!ok || !isValidYmd(y, m, d))
        return false;
    jd = julianFromYmd(y, m, d);
    return jd > 0;
}

bool parseDateTimeText(std::string_view text, int64_t& ms)
{
    const std::string_view s = trimmed(text);
    ms = 0;
    if (s.empty())
        return true;
    int32_t jd = 0;
    int hh = 0, mi = 0, ss = 0, mmm = 0;
    // The all-digit form needs its own branch because the other one takes the first ten characters
    // as the date, which here would include two digits of the hour.
    if (s.size() == 14 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        if (!parseDateText(s.substr(0, 8), jd) || !digits(s, 8, 2, hh) || !digits(s, 10, 2, mi) ||
            !digits(s, 12, 2, ss))
            return false;
    } else {
        if (!parseDateText(s.substr(0, std::min<size_t>(10, s.size())), jd))
            return false;
        if (s.size() > 10) {
            if (s[10] != 'T' && s[10] != ' ')
                return false;
            // Minutes are required once anything follows the date: "2024-03-05T10" is refused,
            // "2024-03-05T10:30" is accepted.
            if (!digits(s, 11, 2, hh) || s.size() < 16 || s[13] != ':' || !digits(s, 14, 2, mi))
                return false;
            size_t at = 16;
            if (at < s.size()) {
                if (s[at] != ':' || !digits(s, at + 1, 2, ss))
                    return false;
                // Now at 19, just past the seconds. A fraction must be a point and exactly three
                // digits that end the text, so ".5" is refused rather than read as 5 milliseconds.
                at += 3;
            }
            if (at < s.size()) {
                if (s[at] != '.' || !digits(s, at + 1, 3, mmm) || at + 4 != s.size())
                    return false;
            }
        }
    }
    if (jd <= 0 || hh > 23 || mi > 59 || ss > 59)
        return false;
    // 01:02:03.004 adds 3,723,004 to the start of the day. The day is widened to 64 bits before
    // the multiplication, which would overflow 32 bits.
    ms = int64_t{jd} * kMsPerDay + ((hh * 60 + mi) * 60 + ss) * int64_t{1000} + mmm;
    return true;
}

std::string isoDate(int32_t jd)
{
    if (jd <= 0)
        return {};
    const Ymd d = ymdFromJulian(jd);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string isoDateTime(int64_t ms)
{
    if (ms <= 0)
        return {};
    const auto jd = static_cast<int32_t>(ms / kMsPerDay);
    const int64_t rest = ms % kMsPerDay;
    const int h = static_cast<int>(rest / 3'600'000), m = static_cast<int>(rest / 60'000 % 60),
              s = static_cast<int>(rest / 1000 % 60), milli = static_cast<int>(rest % 1000);
    char buf[48];
    if (milli)
        std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02d.%03d", isoDate(jd).c_str(), h, m, s, milli);
    else
        std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02d", isoDate(jd).c_str(), h, m, s);
    return buf;
}

// Sets lossy to true but never clears it, so the caller must initialise it and can gather the
// losses of several fields in one flag. A value that cannot be converted becomes the field's
// blank.
Value convertForField(const Value& v, const FieldDef& f, bool& lossy)
{
    const Value blank = blankValue(f.type, f.width, f.decimals);
    if (v.isNull()) {
        if (f.nullable)
            return v;
        lossy = true;
        return blank;
    }
    switch (f.type) {
    case 'N':
    case 'F':
    case 'B':
    case 'I':
    case 'Y':
        if (v.isNumber())
            return v;
        if (v.isCharacter()) {
            const std::string_view s = trimmed(v.text());
            if (s.empty())
                return blank;
            if (!isNumberText(s))
                lossy = true;
            // Text that is not a plain number is still handed to the parser; the flag set above
            // tells the caller that the result may not stand for the whole text.
            return Value::numeric(parseNumericText(s.data(), s.size()), f.decimals);
        }
        if (v.isLogical()) {
            lossy = true;
            return Value::numeric(v.logical() ? 1 : 0, f.decimals);
        }
        lossy = true;
        return blank;
    case 'D':
    case 'T':
        if (v.isDate() || v.isDateTime())
            return v;
        if (v.isCharacter()) {
            int64_t ms = 0;
            if (!parseDateTimeText(v.text(), ms)) {
                lossy = true;
                return blank;
            }
            if (f.type == 'D' && ms % kMsPerDay == 0)
                return Value::date(static_cast<int32_t>(ms / kMsPerDay));
            return Value::dateTime(ms);
        }
        lossy = true;
        return blank;
    case 'L':
        if (v.isLogical())
            return v;
        if (v.isCharacter()) {
            const std::string_view s = trimmed(v.text());
            if (s == "T" || s == "t" || s == "Y" || s == "y" || s == ".T." || s == ".t.")
                return Value::logical(true);
            // Empty text counts as false without loss. Other unknown words also give false, but
            // flagged.
            if (!(s.empty() || s == "F" || s == "f" || s == "N" || s == "n" || s == ".F." || s == ".f."))
                lossy = true;
            return Value::logical(false);
        }
        if (v.isNumber()) {
            const double d = v.number();
            if (d != 0 && d != 1)
                lossy = true;
            return Value::logical(d != 0);
        }
        lossy = true;
        return blank;
    default: // text and bytes: C V M Q G W P and unknown types
        if (v.isCharacter())
            return v;
        if (v.isNumber())
            return Value::character(numberText(v));
        if (v.isDate()) {
            const std::string iso = isoDate(v.julianDay());
            // "2024-03-05" becomes "20240305". The empty date has to be caught first, because
            // substr past the end of an empty string throws.
            return Value::character(iso.empty() ? std::string()
                                                : iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2));
        }
        if (v.isDateTime()) {
            std::string iso = isoDateTime(v.dateTimeMs());
            std::string out;
            // The first 19 characters leave out any milliseconds, so "2024-03-05T01:02:03.004"
            // becomes "20240305010203", the 14-digit form parseDateTimeText reads. An empty
            // date-time gives empty text.
            for (char c : iso.substr(0, 19))
                if (c >= '0' && c <= '9')
                    out += c;
            return Value::character(out);
        }
        if (v.isLogical())
            return Value::character(v.logical() ? "T" : "F");
        lossy = true;
        return blank;
    }
}

} // namespace kw::rt
