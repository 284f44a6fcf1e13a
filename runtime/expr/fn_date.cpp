// Date and time built-ins, and the clock.
#include "runtime/expr/fn_date.h"

#include "runtime/expr/date_format.h"
#include "runtime/expr/fn_common.h"
#include "runtime/value/date.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace kw::rt {

namespace {

// Turns dates and date-times into text and back, and builds the language's date and time functions
// on those conversions. A date is a Julian day number, a date-time is milliseconds counted from
// Julian day 0, and zero is the empty value of both. Reading goes from trimmed text to digit
// groups to a day number; writing splits the number into fields and lays them out under the
// LangSettings switches. The functions in fn take their arguments through checking helpers and
// then use the shared conversions. The current time comes from localNowMs, which returns pinnedNow
// whenever that is not zero.
int64_t pinnedNow = 0;

using Part = DatePart;

std::string twoDigits(int n)
{
    // The remainder keeps two digits at most, so a full year can be passed for its short form:
    // 2024 gives "24", 2005 gives "05".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

std::string fourDigits(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

std::string yearText(int year, const LangSettings& s) { return s.century ? fourDigits(year) : twoDigits(year); }

// Works for a bare date too: its milliseconds are a whole multiple of the day length, so the
// result is 0, midnight.
int64_t msOfDay(int64_t ms) { return ms % kMsPerDay; }

// The time part of TTOC under the switches.
std::string timeText(int64_t ms, const LangSettings& s)
{
    const int64_t t = msOfDay(ms) / 1000;
    int h = static_cast<int>(t / 3600);
    const int m = static_cast<int>(t / 60 % 60), sec = static_cast<int>(t % 60);
    std::string suffix;
    // The suffix is chosen from the 24-hour value, so it has to be set before h is reduced. Hour 0
    // becomes 12 AM, 12 stays 12 with PM, and 13 becomes 01 PM.
    if (!s.hours24) {
        suffix = h < 12 ? " AM" : " PM";
        h %= 12;
        if (h == 0)
            h = 12;
    }
    std::string out = twoDigits(h) + ":" + twoDigits(m);
    if (s.seconds)
        out += ":" + twoDigits(sec);
    return out + suffix;
}

// Eight characters, yyyymmdd, whatever the switches say. The empty date gives eight blanks, so the
// width stays fixed.
std::string compactDate(int32_t jd)
{
    if (jd == 0)
        return std::string(8, ' ');
    const Ymd d = ymdFromJulian(jd);
    return fourDigits(d.year) + twoDigits(d.month) + twoDigits(d.day);
}

// Six characters, hhmmss on the 24-hour clock; fractions of a second are cut off, not rounded.
// ttoc relies on the fixed positions when it slices the result.
std::string compactTime(int64_t ms)
{
    const int64_t t = msOfDay(ms) / 1000;
    return twoDigits(static_cast<int>(t / 3600)) + twoDigits(static_cast<int>(t / 60 % 60)) +
           twoDigits(static_cast<int>(t % 60));
}

// One run of digits: its value, how many digits were written (leading zeros count, which tells
// "0024" from "24"), and the offset just past it in the scanned text.
struct Group {
    int value;
    int digits;
    size_t end;
};

// The runs of digits of a text, in order.
std::vector<Group> digitGroups(std::string_view t)
{
    std::vector<Group> out;
    for (size_t i = 0; i < t.size();) {
        if (t[i] < '0' || t[i] > '9') {
            ++i;
            continue;
        }
        int v = 0, n = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // Only the first nine digits enter the value, since 999999999 still fits an int and
            // more could overflow. The digit count goes on, so dateFromGroups can still refuse an
            // overlong run.
            if (n < 9)
                v = v * 10 + (t[i] - '0');
            ++n;
            ++i;
        }
        out.push_back({v, n, i});
    }
    return out;
}

// A year written with one or two digits is put in a century; one with three or more is taken as it
// stands. With centuryBase 19 and rollover 50, 49 becomes 2049 and 50 becomes 1950.
int windowYear(int year, int digits, const LangSettings& s)
{
    if (digits > 2)
        return year;
    return (year < s.rollover ? s.centuryBase + 1 : s.centuryBase) * 100 + year;
}

// Reads the first three digit groups as a date; later groups are left to parseDateTime. Month and
// day ranges are not checked here, so the 0 promised for an unreal date comes from julianFromYmd.
int32_t dateFromGroups(std::string_view text, const std::vector<Group>& g, const LangSettings& s)
{
    if (g.size() < 3)
        return 0;
    // A caret anywhere in the text fixes the order as year, month, day, whatever SET DATE says.
    const bool strict = text.find('^') != std::string_view::npos;
    const auto order = strict ? std::array<Part, 3>{Part::Year, Part::Month, Part::Day} : datePartOrder(s);
    int y = 0, m = 0, d = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (g[i].digits > 4)
            return 0;
        switch (order[i]) {
        case Part::Year: y = windowYear(g[i].value, g[i].digits, s); break;
        case Part::Month: m = g[i].value; break;
        case Part::Day: d = g[i].value; break;
        }
    }
    return julianFromYmd(y, m, d);
}

// Strips blanks only; tabs and other white space stay. A text of blanks alone becomes an empty
// view. The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view t)
{
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

} // namespace

int64_t localNowMs()
{
    if (pinnedNow != 0)
        return pinnedNow;
    // One reading of the clock supplies both date and time, so midnight cannot fall between the
    // two and put them a day apart.
    const QDateTime now = QDateTime::currentDateTime();
    return now.date().toJulianDay() * kMsPerDay + now.time().msecsSinceStartOfDay();
}

void setClockForTests(int64_t localMs) { pinnedNow = localMs; }

std::string dateText(int32_t jd, const LangSettings& s)
{
    // The system forms leave here before the empty-date handling below, so what they show for day
    // 0 is up to systemDateText.
    if (isSystemDateFormat(s.dateOrder))
        return systemDateText(jd, s.dateOrder == DateOrder::Long);
    const Ymd d = ymdFromJulian(jd);
    std::string out;
    for (Part p : datePartOrder(s)) {
        if (!out.empty())
            out += s.dateMark;
        std::string field;
        switch (p) {
        case Part::Year: field = yearText(d.year, s); break;
        case Part::Month: field = twoDigits(d.month); break;
        case Part::Day: field = twoDigits(d.day); break;
        }
        // The field is built first and then blanked, so the empty date keeps the width of a real
        // one, including four blanks for the year when century is on.
        if (jd == 0)
            field.assign(field.size(), ' ');
        out += field;
    }
    return out;
}

std::string dateTimeText(int64_t ms, const LangSettings& s)
{
    if (ms == 0)
        return "";
    return dateText(static_cast<int32_t>(ms / kMsPerDay), s) + " " + timeText(ms, s);
}

int32_t parseDate(std::string_view text, const LangSettings& s)
{
    text = trimmed(text);
    // Digits are tried first, even under SHORT and LONG. A text such as "5 March 2024" has only
    // two groups, gives 0 here and so reaches the system's parser below.
    const int32_t jd = dateFromGroups(text, digitGroups(text), s);
    // The system's forms may name the month: the system reads those.
    if (jd == 0 && isSystemDateFormat(s.dateOrder) && !text.empty())
        return parseSystemDate(std::string(text), s.dateOrder == DateOrder::Long);
    return jd;
}

int64_t parseDateTime(std::string_view text, const LangSettings& s)
{
    // The group ends are offsets into this trimmed text, so the AM/PM search below must cut the
    // same view.
    text = trimmed(text);
    const auto g = digitGroups(text);
    const int32_t jd = dateFromGroups(text, g, s);
    if (jd == 0)
        return 0;
    int h = g.size() > 3 ? g[3].value : 0;
    const int m = g.size() > 4 ? g[4].value : 0;
    const int sec = g.size() > 5 ? g[5].value : 0;
    if (g.size() > 3) {
        // AM or PM after the time makes a 12-hour clock.
        const std::string_view rest = text.substr(g[std::min<size_t>(g.size(), 6) - 1].end);
        // The search starts after the last time group, the sixth at most, so letters earlier in
        // the text are not taken for AM or PM. Only the first A or P found counts.
        const size_t p = rest.find_first_of("AaPp");
        if (p != std::string_view::npos) {
            if (h < 1 || h > 12)
                return 0;
            const bool pm = rest[p] == 'P' || rest[p] == 'p';
            // Taking h modulo 12 first makes 12 AM hour 0 and 12 PM hour 12; 3 PM gives 3 + 12 =
            // 15.
            h = h % 12 + (pm ? 12 : 0);
        }
    }
    if (h > 23 || m > 59 || sec > 59)
        return 0;
    return int64_t{jd} * kMsPerDay + (int64_t{h} * 3600 + m * 60 + sec) * 1000;
}

namespace fn {

namespace {

// Takes a date or a date-time and gives milliseconds for either, so TTOC and TTOD accept both.
// timeOnlyArg refuses a plain date.
int64_t dateTimeArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isDateTime() && !a[i].isDate())
        mismatch(function);
    return a[i].dateTimeMs();
}

int64_t timeOnlyArg(Args a, size_t i, std::string_view function)
{
    if (!has(a, i))
        badArgument(function);
    if (!a[i].isDateTime())
        mismatch(function);
    return a[i].dateTimeMs();
}

int32_t ymdArgs(Args a, std::string_view function)
{
    const int64_t y = wholeArg(a, 0, function), m = wholeArg(a, 1, function), d = wholeArg(a, 2, function);
    // The order of the tests matters: daysInMonth is called only once year and month are known to
    // be in range, which also keeps the narrowing casts from losing anything.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(static_cast<int>(y), static_cast<int>(m)))
        badArgument(function);
    return julianFromYmd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// The first day of week 1 of a year.
int32_t weekOneStart(int year, int minDays, int firstDay)
{
    const int32_t jan1 = julianFromYmd(year, 1, 1);
    // The number of days by which the week holding 1 January began before it, 0 to 6. That week
    // then has 7 - offset days in the new year, and if these are fewer than minDays, week 1 starts
    // seven days later. For a Wednesday with weeks from Sunday the offset is 3, leaving four days:
    // enough for minDays 4, not for 7.
    const int offset = (dayOfWeek(jan1) - firstDay + 7) % 7;
    const int32_t start = jan1 - offset;
    return 7 - offset >= minDays ? start : start + 7;
}

} // namespace

Value date(const LangSettings&, Args a)
{
    if (a.empty())
        return Value::date(static_cast<int32_t>(localNowMs() / kMsPerDay));
    if (a.size() != 3)
        badArgument("DATE");
    return Value::date(ymdArgs(a, "DATE"));
}

Value datetime(const LangSettings&, Args a)
{
    // Dividing and multiplying by 1000 cuts the clock to whole seconds.
    if (a.empty())
        return Value::dateTime(localNowMs() / 1000 * 1000);
    if (a.size() < 3)
        badArgument("DATETIME");
    const int32_t jd = ymdArgs(a, "DATETIME");
    const int64_t h = has(a, 3) ? wholeArg(a, 3, "DATETIME") : 0;
    const int64_t m = has(a, 4) ? wholeArg(a, 4, "DATETIME") : 0;
    const int64_t sec = has(a, 5) ? wholeArg(a, 5, "DATETIME") : 0;
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
        badArgument("DATETIME");
    return Value::dateTime(int64_t{jd} * kMsPerDay + (h * 3600 + m * 60 + sec) * 1000);
}

Value ctod(const LangSettings& s, Args a) { return Value::date(parseDate(textArg(a, 0, "CTOD"), s)); }

Value ctot(const LangSettings& s, Args a) { return Value::dateTime(parseDateTime(textArg(a, 0, "CTOT"), s)); }

Value dtoc(const LangSettings& s, Args a)
{
    const int32_t jd = dayArg(a, 0, "DTOC");
    if (has(a, 1)) {
        // The second argument has one legal value, 1, which asks for the compact form; any other
        // number is an error.
        if (wholeArg(a, 1, "DTOC") != 1)
            badArgument("DTOC");
        return Value::character(compactDate(jd));
    }
    return Value::character(dateText(jd, s));
}

Value dtos(const LangSettings&, Args a) { return Value::character(compactDate(dayArg(a, 0, "DTOS"))); }

// Form 0 follows the date and time switches, 1 is the compact 14 characters, 2 the time alone
// under the switches, and 3 a fixed "yyyy-mm-ddThh:mm:ss" that ignores them.
Value ttoc(const LangSettings& s, Args a)
{
    const int64_t ms = dateTimeArg(a, 0, "TTOC");
    const int64_t form = has(a, 1) ? wholeArg(a, 1, "TTOC") : 0;
    const auto jd = static_cast<int32_t>(ms / kMsPerDay);
    switch (form) {
    case 0: return Value::character(dateTimeText(ms, s));
    // The empty value needs its own case, because compactTime(0) would write "000000" after the
    // blank date.
    case 1: return Value::character(ms == 0 ? std::string(14, ' ') : compactDate(jd) + compactTime(ms));
    case 2: return Value::character(ms == 0 ? std::string() : timeText(ms, s));
    case 3: {
        if (ms == 0)
            return Value::character("");
        const Ymd d = ymdFromJulian(jd);
        const std::string t = compactTime(ms);
        return Value::character(fourDigits(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day) + "T" +
                                t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2));
    }
    default: badArgument("TTOC");
    }
}

Value ttod(const LangSettings&, Args a)
{
    return Value::date(static_cast<int32_t>(dateTimeArg(a, 0, "TTOD") / kMsPerDay));
}

Value dtot(const LangSettings&, Args a) { return Value::dateTime(int64_t{dayArg(a, 0, "DTOT")} * kMsPerDay); }

Value year(const LangSettings&, Args a) { return count(ymdFromJulian(dayArg(a, 0, "YEAR")).year); }
Value month(const LangSettings&, Args a) { return count(ymdFromJulian(dayArg(a, 0, "MONTH")).month); }
Value day(const LangSettings&, Args a) { return count(ymdFromJulian(dayArg(a, 0, "DAY")).day); }

Value dow(const LangSettings&, Args a)
{
    const int32_t jd = dayArg(a, 0, "DOW");
    int64_t first = has(a, 1) ? wholeArg(a, 1, "DOW") : 1;
    if (first < 0 || first > 7)
        badArgument("DOW");
    if (first == 0)
        first = 1; // the system's first day of the week: Sunday
    // The empty date has no weekday and gives 0, but only after the second argument has been
    // checked, so a bad one is an error even then.
    if (jd == 0)
        return count(0);
    // Counts from the chosen first day; adding 7 keeps the remainder from going negative. With
    // weeks from Monday (2), a Sunday (1) gives (1 - 2 + 7) % 7 + 1 = 7.
    return count((dayOfWeek(jd) - first + 7) % 7 + 1);
}

Value cdow(const LangSettings&, Args a)
{
    const int32_t jd = dayArg(a, 0, "CDOW");
    return Value::character(jd == 0 ? std::string_view() : dayName(dayOfWeek(jd)));
}

Value cmonth(const LangSettings&, Args a)
{
    const int32_t jd = dayArg(a, 0, "CMONTH");
    return Value::character(jd == 0 ? std::string_view() : monthName(ymdFromJulian(jd).month));
}

Value gomonth(const LangSettings&, Args a)
{
    const int32_t jd = dayArg(a, 0, "GOMONTH");
    const int64_t n = wholeArg(a, 1, "GOMONTH");
    if (jd == 0)
        return Value::date(0);
    const Ymd d = ymdFromJulian(jd);
    // Months are counted from year 0 with January as 0, so adding n carries over years by plain
    // division. January 2024 plus 1 is 24289, which splits into year 2024 and remainder 1,
    // February.
    const int64_t months = int64_t{d.year} * 12 + (d.month - 1) + n;
    const int64_t y = months / 12;
    const int m = static_cast<int>(months % 12) + 1;
    if (months < 0 || y < 1 || y > 9999)
        return Value::date(0);
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February 2024.
    const int day = std::min(d.day, daysInMonth(static_cast<int>(y), m));
    return Value::date(julianFromYmd(static_cast<int>(y), m, day));
}

Value hour(const LangSettings&, Args a) { return count(msOfDay(timeOnlyArg(a, 0, "HOUR")) / 3'600'000); }
Value minute(const LangSettings&, Args a) { return count(msOfDay(timeOnlyArg(a, 0, "MINUTE")) / 60'000 % 60); }
Value sec(const LangSettings&, Args a) { return count(msOfDay(timeOnlyArg(a, 0, "SEC")) / 1000 % 60); }

Value seconds(const LangSettings&, Args)
{
    return Value::numeric(static_cast<double>(msOfDay(localNowMs())) / 1000.0, 3);
}

Value time(const LangSettings&, Args a)
{
    const int64_t ms = msOfDay(localNowMs());
    const int64_t t = ms / 1000;
    std::string out = twoDigits(static_cast<int>(t / 3600)) + ":" + twoDigits(static_cast<int>(t / 60 % 60)) + ":" +
                      twoDigits(static_cast<int>(t % 60));
    // The argument must be a number, but its value is not used: being there is what adds the
    // hundredths, cut from the milliseconds, so 987 ms shows as ".98".
    if (has(a, 0)) {
        (void)numberArg(a, 0, "TIME");
        out += "." + twoDigits(static_cast<int>(ms % 1000 / 10));
    }
    return Value::character(std::move(out));
}

Value mdy(const LangSettings& s, Args a)
{
    const int32_t jd = dayArg(a, 0, "MDY");
    if (jd == 0)
        return Value::character("");
    const Ymd d = ymdFromJulian(jd);
    return Value::character(std::string(monthName(d.month)) + " " + twoDigits(d.day) + ", " + yearText(d.year, s));
}

Value dmy(const LangSettings& s, Args a)
{
    const int32_t jd = dayArg(a, 0, "DMY");
    if (jd == 0)
        return Value::character("");
    const Ymd d = ymdFromJulian(jd);
    return Value::character(twoDigits(d.day) + " " + std::string(monthName(d.month)) + " " + yearText(d.year, s));
}

Value week(const LangSettings&, Args a)
{
    const int32_t jd = dayArg(a, 0, "WEEK");
    const int64_t rule = has(a, 1) ? wholeArg(a, 1, "WEEK") : 0;
    int64_t first = has(a, 2) ? wholeArg(a, 2, "WEEK") : 0;
    if (rule < 0 || rule > 3 || first < 0 || first > 7)
        badArgument("WEEK");
    if (first == 0)
        first = 1;
    if (jd == 0)
        return count(0);
    // Week 1 holds 1 January (rules 0 and 1), four days of January (2) or
    // seven (3).
    const int minDays = rule == 2 ? 4 : (rule == 3 ? 7 : 1);
    int y = ymdFromJulian(jd).year;
    int32_t start = weekOneStart(y, minDays, static_cast<int>(first));
    // A day before week 1 of its own year is counted in the weeks of the year before; y > 1 keeps
    // year 0 out. For 1 January 2021 with rule 2 and weeks from Monday, week 1 starts on 4
    // January, so counting restarts from 30 December 2019: 368 / 7 + 1 gives week 53.
    if (jd < start && y > 1)
        start = weekOneStart(--y, minDays, static_cast<int>(first));
    return count((jd - start) / 7 + 1);
}

} // namespace fn

} // namespace kw::rt
