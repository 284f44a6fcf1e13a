/*
 * Checks and converts the seven-character times of contact items. minutesOfDay does the strict
 * reading, on which both isAcceptableTime and the calendar's sort key rest, while storedTime only
 * adjusts the width.
 */
#include "management/calendar/schedule_time.h"

#include <cctype>

namespace kw::management {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast is needed because tolower is undefined for negative char values.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

bool isEmptyTime(std::string_view time)
{
    for (char c : time)
        if (c != ' ' && c != ':')
            return false;
    return true;
}

std::optional<int> minutesOfDay(std::string_view time)
{
    // Trailing blanks beyond the seven characters are the field's padding.
    while (time.size() > kTimeWidth && time.back() == ' ')
        time.remove_suffix(1);
    // With the length settled here, all the fixed positions read below exist.
    if (time.size() != kTimeWidth || time[2] != ':')
        return std::nullopt;
    const char h1 = time[0];
    const char h2 = time[1];
    if (!isDigit(h2) || !(h1 == ' ' || isDigit(h1)))
        return std::nullopt;
    // A leading blank counts as zero, so " 9:30pm" has hour 9 and gives (9 + 12) * 60 + 30 = 1290.
    const int hour = (h1 == ' ' ? 0 : (h1 - '0') * 10) + (h2 - '0');
    if (hour < 1 || hour > 12)
        return std::nullopt;
    if (!isDigit(time[3]) || !isDigit(time[4]))
        return std::nullopt;
    const int minute = (time[3] - '0') * 10 + (time[4] - '0');
    if (minute > 59)
        return std::nullopt;
    const char half = lower(time[5]);
    if ((half != 'a' && half != 'p') || lower(time[6]) != 'm')
        return std::nullopt;
    return (hour % 12 + (half == 'p' ? 12 : 0)) * 60 + minute;
}

bool isAcceptableTime(std::string_view time) { return isEmptyTime(time) || minutesOfDay(time).has_value(); }

// Checks nothing: an impossible time keeps its characters, so validity must be tested separately.
std::string storedTime(std::string_view time)
{
    if (isEmptyTime(time))
        return std::string(kTimeWidth, ' ');
    std::string out(time.substr(0, kTimeWidth));
    out.resize(kTimeWidth, ' ');
    return out;
}

} // namespace kw::management
