#pragma once
// The calendar's periods. A period is a start date, an end date and a title,
// made by a period code:
//   10 today          11 / 12 the day before / after the current start
//   20 this week      21 / 22 seven days before / after the current start
//   30 this month     31 / 32 the month before / after the current start's
//   40 all, 41 past, 42 future (their bounds depend on the screen)
// Weeks run Monday to Sunday. The day and week steps move the current start
// as it is (after a day period a week step moves seven days from that day);
// the month steps always go to the first of the month.
#include <cstdint>
#include <string>

namespace kw::management {

enum class YearDigits { Two, Four };

struct SchedulePeriod {
    int code = 40;
    int32_t start = 0;
    int32_t end = 0;
    std::string title;
};

// One of the twelve codes above.
bool isPeriodCode(int code);
// 40, 41 and 42: the views that are not one stretch of days.
bool isOpenPeriodCode(int code);

// Today, by the program's clock.
int32_t scheduleToday();

// "December 21, 2026" (two-digit year: "December 21, 26").
std::string longDate(int32_t jd, YearDigits years);
// "Monday, December 21, 2026".
std::string dayTitle(int32_t jd, YearDigits years);

// The period of a code of 10-32 from the current start (a step moves it;
// an empty start counts as today). Codes 40-42 give today to today titled
// "All", "Past" and "Future". Any other code is an invalid argument.
SchedulePeriod schedulePeriod(int code, int32_t currentStart, int32_t today, YearDigits years);

} // namespace kw::management
