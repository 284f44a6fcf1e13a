/*
 * Decides which days may be chosen from the weekday flags and the dates in the global holiday
 * list. refusedDay tests a single day here, while the step to the next working day is left to the
 * program skipwkends, called by name with the same rules. The list is read afresh on each call, so
 * a change to the global takes effect at once.
 */
#include "classes/calendar/day_rules.h"

#include "core/startup/startup_runtime.h"
#include "runtime/value/date.h"

#include <algorithm>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

const rt::ArrayValue* holidayList()
{
    const rt::Globals::Cell* list = core::programRuntime().globals.find(kHolidayList);
    if (!list || !list->value.isArray())
        return nullptr;
    return list->value.arrayRef().get();
}

int32_t dayOf(const Value& v) { return v.isDate() || v.isDateTime() ? v.julianDay() : 0; }

} // namespace

std::vector<int32_t> holidaysAnywhere()
{
    std::vector<int32_t> days;
    if (const rt::ArrayValue* a = holidayList())
        for (int i = 1; i <= a->size(); ++i)
            if (const int32_t d = dayOf(a->element(i)); d != 0)
                days.push_back(d);
    return days;
}

std::vector<int32_t> holidaysInColumn(int column)
{
    std::vector<int32_t> days;
    const rt::ArrayValue* a = holidayList();
    if (!a || column < 1)
        return days;
    if (!a->twoDimensional()) {
        // A one-dimensional list counts as column 1; another column gives 0 for each element, so
        // the result still has one entry per row.
        for (int i = 1; i <= a->size(); ++i)
            days.push_back(column == 1 ? dayOf(a->element(i)) : 0);
        return days;
    }
    for (int r = 1; r <= a->rows(); ++r)
        days.push_back(column <= a->cols() ? dayOf(a->at(r, column)) : 0);
    return days;
}

bool refusedDay(const DayRules& rules, int32_t day)
{
    const int dow = rt::dayOfWeek(day);
    if ((dow == kSaturday && rules.noSaturday) || (dow == kSunday && rules.noSunday))
        return true;
    if (rules.holidayColumn <= 0)
        return false;
    // The column number only switches the holiday test on; the day is compared with the dates of
    // the whole list.
    const std::vector<int32_t> off = holidaysAnywhere();
    return std::find(off.begin(), off.end(), day) != off.end();
}

int daysToNextWorkingDay(const DayRules& rules, int32_t day, bool forward)
{
    const Value n =
        core::callProcedure("skipwkends", {Value::date(day), Value::numeric(1, 0), Value::logical(forward),
                                           Value::numeric(rules.holidayColumn, 0), Value::logical(rules.noSaturday),
                                           Value::logical(rules.noSunday)});
    // An answer that is not a number counts as one day, which makes firstSelectableDay return the
    // day it was given.
    return n.isNumber() ? static_cast<int>(n.number()) : 1;
}

int32_t firstSelectableDay(const DayRules& rules, int32_t day)
{
    // Counting starts the day before, so that the day itself can be the answer. With weekends
    // refused, a Saturday is counted from Friday: an answer of 3 gives Friday plus 3, which is
    // Monday.
    return (day - 1) + daysToNextWorkingDay(rules, day - 1, true);
}

} // namespace kw::classes
