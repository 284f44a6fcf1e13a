#pragma once
// Calendar arithmetic on Julian day numbers, the platform's own date unit.
#include <cstdint>

namespace kw::rt {

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Julian day number of a proleptic Gregorian date; 0 for an invalid date.
int32_t julianFromYmd(int year, int month, int day);
Ymd ymdFromJulian(int32_t jd);
bool isValidYmd(int year, int month, int day);
int daysInMonth(int year, int month);
// 1 = Sunday ... 7 = Saturday, as DOW() answers by default.
int dayOfWeek(int32_t jd);

inline constexpr int64_t kMsPerDay = 86'400'000;

} // namespace kw::rt
