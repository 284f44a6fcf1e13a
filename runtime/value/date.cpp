/*
 * Converts between calendar dates and Julian day numbers in integer arithmetic, with 0 or an
 * all-zero date standing for an invalid one.
 */
#include "runtime/value/date.h"

namespace kw::rt {

bool isValidYmd(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int32_t julianFromYmd(int year, int month, int day)
{
    if (!isValidYmd(year, month, day))
        return 0;
    // The year is counted from March so that the leap day comes last. For 1 January 2000, a is 1,
    // y 6799 and m 10, which gives day 2451545.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

Ymd ymdFromJulian(int32_t jd)
{
    if (jd <= 0)
        return {};
    const int a = jd + 32044;
    const int b = (4 * a + 3) / 146097;
    const int c = a - 146097 * b / 4;
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    Ymd r;
    r.day = e - (153 * m + 2) / 5 + 1;
    r.month = m + 3 - 12 * (m / 10);
    r.year = 100 * b + d - 4800 + m / 10;
    return r;
}

// Day 2451545 leaves remainder 6 and so answers 7, a Saturday.
int dayOfWeek(int32_t jd)
{
    // JD 0 fell on a Monday; Sunday is 1.
    return static_cast<int>((jd + 1) % 7) + 1;
}

} // namespace kw::rt
