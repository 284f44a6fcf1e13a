/*
 * Turns the text between the braces of a date constant into a date or date-time value. The text is
 * trimmed, a leading ^ is noted and removed, and split cuts the rest into numbers and AM/PM marks.
 * The first three numbers become year, month and day, in that fixed order after ^ and in the order
 * of the settings otherwise; build checks them and adds the time. Rejected text leaves by
 * exception.
 */
#include "runtime/expr/date_literal.h"

#include "runtime/expr/date_format.h"
#include "runtime/value/date.h"
#include "runtime/value/error_helpers.h"

#include <cctype>
#include <vector>

namespace kw::rt {

namespace {
[[noreturn]] void invalid() { throw RuntimeError(err::InvalidDate, "Date/Datetime evaluated to an invalid value."); }

// nums and digits grow together, so digits[i] tells how nums[i] was written.
struct Parts {
    std::vector<int> nums;
    std::vector<int> digits; // how many digits each number had
    bool pm = false, am = false;
};

// Numbers separated by / - . (date) then : (time), with AM/PM.
Parts split(std::string_view s)
{
    Parts p;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            int v = 0, n = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                // Six digits keep v below 1,000,000, so the int cannot overflow.
                if (++n > 6)
                    invalid();
                v = v * 10 + (s[i] - '0');
                ++i;
            }
            p.nums.push_back(v);
            p.digits.push_back(n);
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if ((u == 'A' || u == 'P') && i + 1 < s.size() &&
                std::toupper(static_cast<unsigned char>(s[i + 1])) == 'M') {
                (u == 'P' ? p.pm : p.am) = true;
                i += 2;
                continue;
            }
            invalid();
        } else if (c != '/' && c != '-' && c != '.' && c != ' ' && c != ',' && c != ':') {
            invalid();
        }
        // Separators are skipped, not recorded: a number's meaning rests on its position alone,
        // and 12/27/26 splits like 12-27-26.
        ++i;
    }
    return p;
}

Value build(int y, int m, int d, const Parts& p, size_t timeAt)
{
    const int32_t jd = julianFromYmd(y, m, d);
    if (jd == 0)
        invalid();
    // Three numbers alone make a date; a fourth makes a date-time whose missing minutes and
    // seconds count as 0.
    if (timeAt >= p.nums.size())
        return Value::date(jd);
    int h = p.nums[timeAt];
    const int mi = timeAt + 1 < p.nums.size() ? p.nums[timeAt + 1] : 0;
    const int se = timeAt + 2 < p.nums.size() ? p.nums[timeAt + 2] : 0;
    if (timeAt + 3 < p.nums.size())
        invalid();
    if (p.am || p.pm) {
        if (h < 1 || h > 12)
            invalid();
        // 1 PM becomes 13, 12 PM stays 12 and 12 AM becomes 0.
        if (p.pm && h != 12)
            h += 12;
        if (p.am && h == 12)
            h = 0;
    }
    if (h > 23 || mi > 59 || se > 59)
        invalid();
    // Widened first, because days times milliseconds outgrow 32 bits; 10:30:00 adds 37,800,000.
    return Value::dateTime(int64_t{jd} * kMsPerDay + ((int64_t{h} * 60 + mi) * 60 + se) * 1000);
}
} // namespace

int expandYear(int year, const LangSettings& s)
{
    if (year >= 100)
        return year;
    // With centuryBase 19 and rollover 50, year 26 becomes 2026 and year 50 becomes 1950.
    return (year < s.rollover ? s.centuryBase + 1 : s.centuryBase) * 100 + year;
}

Value parseDateLiteral(std::string_view inside, const LangSettings& s)
{
    size_t b = 0, e = inside.size();
    while (b < e && inside[b] == ' ')
        ++b;
    while (e > b && inside[e - 1] == ' ')
        --e;
    std::string_view t = inside.substr(b, e - b);
    const bool strict = !t.empty() && t[0] == '^';
    if (strict)
        t.remove_prefix(1);
    const Parts p = split(t);
    // Separators without numbers still mean an empty date, and a colon among them an empty
    // date-time; after ^ they are rejected.
    if (p.nums.empty()) {
        if (strict && !t.empty())
            invalid();
        return t.find(':') != std::string_view::npos ? Value::dateTime(0) : Value::date(0);
    }
    const size_t timeAt = 3; // the time follows the three date numbers
    if (p.nums.size() < 3)
        invalid();
    if (strict)
        return build(p.nums[0], p.nums[1], p.nums[2], p, timeAt);
    if (s.strictDate)
        throw RuntimeError(err::AmbiguousDate, "Ambiguous Date/DateTime constant.");
    int y = 0, m = 0, d = 0, ydigits = 0;
    const auto order = datePartOrder(s);
    for (size_t i = 0; i < 3; ++i)
        switch (order[i]) {
        case DatePart::Month: m = p.nums[i]; break;
        case DatePart::Day: d = p.nums[i]; break;
        case DatePart::Year:
            y = p.nums[i];
            ydigits = p.digits[i];
            break;
        }
    // The digits as written decide, not the value: 26 goes through the century window, 0026 stays
    // year 26.
    if (ydigits <= 2)
        y = expandYear(y, s);
    return build(y, m, d, p, timeAt);
}

} // namespace kw::rt
