#pragma once
// The month as the calendar dialog lays it out: one row per week, Sunday
// to Saturday, the day number in its weekday's column and 0 outside the
// month; the cells numbered row by row from 1. A month's first day falls
// at the latest in cell 7, so 37 cells hold any month.
#include <array>
#include <cstdint>
#include <vector>

namespace kw::classes {

inline constexpr int kCalendarCells = 37;
inline constexpr int kFirstCalendarYear = 1990;
inline constexpr int kLastCalendarYear = 2040;

using CalendarWeek = std::array<int, 7>;

std::vector<CalendarWeek> monthWeeks(int year, int month);

// The same day `months` later (earlier when negative); the last day of the
// target month when it is shorter. Dates are Julian day numbers.
int32_t addMonths(int32_t day, int months);

} // namespace kw::classes
