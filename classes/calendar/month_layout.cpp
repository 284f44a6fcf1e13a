/*
 * Lays a month out in week rows and shifts dates by whole months, both through Julian day numbers.
 */
#include "classes/calendar/month_layout.h"

#include "runtime/value/date.h"

#include <algorithm>

namespace kw::classes {

std::vector<CalendarWeek> monthWeeks(int year, int month)
{
    std::vector<CalendarWeek> weeks(1, CalendarWeek{});
    const int last = rt::daysInMonth(year, month);
    const int32_t first = rt::julianFromYmd(year, month, 1);
    for (int d = 1; d <= last; ++d) {
        const int dow = rt::dayOfWeek(first + d - 1); // 1 Sunday .. 7 Saturday
        weeks.back()[static_cast<size_t>(dow - 1)] = d;
        // A month that ends on a Saturday gets no empty week after it.
        if (dow == 7 && d != last)
            weeks.push_back(CalendarWeek{});
    }
    return weeks;
}

int32_t addMonths(int32_t day, int months)
{
    const rt::Ymd d = rt::ymdFromJulian(day);
    // January 2024 less one month is 24288 + 0 - 1 = 24287, which splits into 2023 and month 12.
    const int index = d.year * 12 + (d.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return rt::julianFromYmd(year, month, std::min(d.day, rt::daysInMonth(year, month)));
}

} // namespace kw::classes
