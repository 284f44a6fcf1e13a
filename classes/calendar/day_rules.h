#pragma once
// Which days a date dialog or a date picker lets stand: Saturdays and
// Sundays when they are refused, and, with a holiday column above 0, the
// dates of the global holiday list xxholidays, which the edition may fill
// (nothing in the system does). Dates are Julian day numbers.
#include <cstdint>
#include <vector>

namespace kw::classes {

inline constexpr const char* kHolidayList = "xxholidays";

struct DayRules {
    bool noSaturday = false;
    bool noSunday = false;
    int holidayColumn = 0; // above 0: the holiday list counts
};

// Every date held anywhere in the holiday list (none without a list).
std::vector<int32_t> holidaysAnywhere();
// The holiday date of each row, read in that column (a list of one column
// holds its dates in its elements); 0 for a row that holds no date there.
std::vector<int32_t> holidaysInColumn(int column);

// The day cannot be chosen in the calendar.
bool refusedDay(const DayRules& rules, int32_t day);

// The calendar days from `day` (not included) that hold one working day in
// that direction, as skipwkends counts them with these rules.
int daysToNextWorkingDay(const DayRules& rules, int32_t day, bool forward);

// The first day on or after `day` that may be chosen.
int32_t firstSelectableDay(const DayRules& rules, int32_t day);

} // namespace kw::classes
