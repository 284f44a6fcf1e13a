/*
 * Computes the start, end and title of a calendar period from its code. The tens digit chooses
 * day, week, month or open view, and the units digit chooses the present one, the one before or
 * the one after. Dates are plain day numbers, so day and week steps are additions, and only month
 * steps go through year and month. schedulePeriod gets today from its caller and depends on its
 * arguments alone; the clock is read in scheduleToday.
 */
#include "management/calendar/schedule_period.h"

#include "runtime/expr/fn_date.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <array>

namespace kw::management {

namespace {

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

// The two-digit form keeps its leading zero: 2005 gives "05".
std::string yearText(int year, YearDigits years)
{
    if (years == YearDigits::Four)
        return std::to_string(year);
    const int yy = year % 100;
    return (yy < 10 ? "0" : "") + std::to_string(yy);
}

// Accepts a month outside 1 to 12 and carries it into the year, so callers may simply add or
// subtract: month 0 of 2026 is December 2025, month 13 is January 2027.
int32_t firstOfMonth(int year, int month)
{
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return rt::julianFromYmd(year, month, 1);
}

// Expects the first day of a month, since the month's length is added to it: 1 February 2026 plus
// 28 less 1 is the 28th.
int32_t lastOfMonth(int32_t first)
{
    const rt::Ymd d = rt::ymdFromJulian(first);
    return first + rt::daysInMonth(d.year, d.month) - 1;
}

} // namespace

bool isPeriodCode(int code)
{
    // The codes are listed one by one because the numbers between them, such as 13 or 29, are not
    // valid.
    switch (code) {
    case 10:
    case 11:
    case 12:
    case 20:
    case 21:
    case 22:
    case 30:
    case 31:
    case 32:
    case 40:
    case 41:
    case 42: return true;
    default: return false;
    }
}

bool isOpenPeriodCode(int code) { return code >= 40 && code <= 42; }

// Whole days of the local time, so the date changes at local midnight.
int32_t scheduleToday() { return static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay); }

std::string longDate(int32_t jd, YearDigits years)
{
    if (jd <= 0)
        return {};
    const rt::Ymd d = rt::ymdFromJulian(jd);
    return std::string(kMonths[static_cast<size_t>(d.month - 1)]) + " " + std::to_string(d.day) + ", " +
           yearText(d.year, years);
}

std::string dayTitle(int32_t jd, YearDigits years)
{
    // Stops an empty date before it reaches the weekday table.
    if (jd <= 0)
        return {};
    return std::string(kWeekdays[static_cast<size_t>(rt::dayOfWeek(jd) - 1)]) + ", " + longDate(jd, years);
}

SchedulePeriod schedulePeriod(int code, int32_t currentStart, int32_t today, YearDigits years)
{
    // Must come first: the switch looks only at the tens, so 13 would otherwise pass as a day step
    // and 50 as an open view.
    if (!isPeriodCode(code))
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no calendar period of code " + std::to_string(code) + ".");
    const int32_t from = currentStart > 0 ? currentStart : today;
    SchedulePeriod p;
    p.code = code;
    switch (code / 10) {
    case 1:
        p.start = code == 10 ? today : from + (code == 11 ? -1 : 1);
        p.end = p.start;
        p.title = dayTitle(p.start, years);
        break;
    case 2: {
        if (code == 20) {
            const int weekday = rt::dayOfWeek(today); // Sunday = 1
            // Goes back to Monday: from Wednesday (4) two days, from Monday (2) none, and from
            // Sunday (1) six, as Sunday ends the week.
            p.start = today - (weekday == 1 ? 6 : weekday - 2);
        } else {
            p.start = from + (code == 21 ? -7 : 7);
        }
        p.end = p.start + 6;
        p.title = dayTitle(p.start, years) + " -> " + dayTitle(p.end, years);
        break;
    }
    case 3: {
        const rt::Ymd d = rt::ymdFromJulian(code == 30 ? today : from);
        // Going through the first of the month avoids dates that do not exist: one month back from
        // 31 March is 1 February.
        p.start = firstOfMonth(d.year, d.month + (code == 31 ? -1 : code == 32 ? 1 : 0));
        p.end = lastOfMonth(p.start);
        const rt::Ymd s = rt::ymdFromJulian(p.start);
        // The year is written in full here whatever years asks for.
        p.title = std::string(kMonths[static_cast<size_t>(s.month - 1)]) + " " + std::to_string(s.year);
        break;
    }
    default:
        // Only a starting value; scheddates replaces these bounds when the array lists dated
        // items.
        p.start = p.end = today;
        p.title = code == 40 ? "All" : code == 41 ? "Past" : "Future";
        break;
    }
    return p;
}

} // namespace kw::management
