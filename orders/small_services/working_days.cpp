/*
 * Turns a number of working days into calendar days by walking the calendar and lengthening the
 * walk for each day off.
 */
#include "orders/small_services/working_days.h"

#include "core/startup/startup_runtime.h"
#include "runtime/value/date.h"

#include <unordered_set>

namespace kw::orders {

namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

// Every date anywhere in the holiday list (none when there is no list).
std::unordered_set<int32_t> holidays()
{
    std::unordered_set<int32_t> days;
    const rt::Globals::Cell* list = core::programRuntime().globals.find(kHolidayList);
    if (!list || !list->value.isArray())
        return days;
    const rt::ArrayValue& a = *list->value.arrayRef();
    for (int i = 1; i <= a.size(); ++i)
        if (const rt::Value& v = a.element(i); v.isDate() || v.isDateTime())
            days.insert(v.julianDay());
    return days;
}

} // namespace

int skipwkends(int32_t startDay, int workingDays, const WorkingDays& how)
{
    // The column number serves as a switch only; holidays() searches the whole list.
    const std::unordered_set<int32_t> off = how.holidayColumn > 0 ? holidays() : std::unordered_set<int32_t>{};
    int days = workingDays;
    // The limit grows during the loop. From a Friday, one working day forward: Saturday makes it
    // 2, Sunday 3, Monday counts, so the result is 3. Zero or less comes back unchanged.
    for (int i = 1; i <= days; ++i) {
        const int32_t day = how.forward ? startDay + i : startDay - i;
        const int dow = rt::dayOfWeek(day);
        if ((dow == kSaturday && how.skipSaturday) || (dow == kSunday && how.skipSunday) || off.count(day))
            ++days;
    }
    return days;
}

} // namespace kw::orders
