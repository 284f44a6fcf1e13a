#pragma once
// Counting working days over the calendar.
#include <cstdint>

namespace kw::orders {

// The global list of holiday dates; any column may hold them. The edition
// fills it; the count only searches it.
inline constexpr const char* kHolidayList = "xxholidays";

struct WorkingDays {
    bool forward = true;
    int holidayColumn = 0; // above 0: the dates of xxholidays count as days off
    bool skipSaturday = true;
    bool skipSunday = true;
};

// skipwkends: the calendar days, counted one by one from the start (not
// included) in the direction given, that hold that many working days. A day
// off (a skipped Saturday or Sunday, or a holiday) adds a day; one that is
// both counts once.
int skipwkends(int32_t startDay, int workingDays, const WorkingDays& how = {});

} // namespace kw::orders
