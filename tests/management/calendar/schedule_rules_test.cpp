// The calendar's own rules, without screens: which times are times, the
// period table and the order of the sort key.
#include "management/calendar/schedule_items.h"
#include "management/calendar/schedule_period.h"
#include "management/calendar/schedule_time.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kw::test {
namespace {

using namespace kw::management;

// Dates here are plain day numbers, so a test can write monday - 1 for the day before. The value 0
// is kept for an empty date, as the rows with a current of 0 show.
int32_t day(int y, int m, int d) { return kw::rt::julianFromYmd(y, m, d); }

// Two answers are checked for each text, because they differ for an empty one: it has no minute of
// the day, yet a field may keep it. A malformed text fails both.
TEST(ScheduleTime, OnlyRealTwelveHourTimesOrNothingAreTimes)
{
    struct Case {
        const char* time;
        int minutes; // -1: not a time
        bool acceptable;
    };
    // The hour 12 counts as 0 before noon, so 12:59am is 59 and 12:30PM is 12 * 60 + 30 = 750; the
    // last minute, 11:59pm, is 23 * 60 + 59 = 1439. The hour takes two places, which is why "
    // 9:30am" is a time and "9:30am" is not. Blanks after the time do no harm.
    for (const Case& c :
         {Case{" 9:30am", 570, true}, Case{"09:30AM", 570, true}, Case{"12:00am", 0, true}, Case{"12:59am", 59, true},
          Case{" 1:00am", 60, true}, Case{"11:59am", 719, true}, Case{"12:00pm", 720, true}, Case{"12:30PM", 750, true},
          Case{" 1:00pm", 780, true}, Case{"11:59pm", 1439, true}, Case{" 9:30am   ", 570, true},
          // empty in every form the pattern leaves
          Case{"", -1, true}, Case{"       ", -1, true}, Case{"  :    ", -1, true},
          // not times
          Case{"99:99XX", -1, false}, Case{"13:00pm", -1, false}, Case{" 0:30am", -1, false},
          Case{"00:30am", -1, false}, Case{" 9:60am", -1, false}, Case{" 9:30xm", -1, false},
          Case{" 9:30a ", -1, false}, Case{" 9:30  ", -1, false}, Case{" 9 30am", -1, false}, Case{"9:30am", -1, false},
          Case{"x9:30am", -1, false}, Case{" 9:3 am", -1, false}}) {
        // The quotes make leading and trailing blanks visible when a row fails.
        SCOPED_TRACE(std::string("'") + c.time + "'");
        const auto minutes = minutesOfDay(c.time);
        // Midnight is minute 0, so an absent time needs a value outside 0 to 1439 to be told from
        // it.
        EXPECT_EQ(minutes.value_or(-1), c.minutes);
        EXPECT_EQ(isAcceptableTime(c.time), c.acceptable);
    }
    // An empty pattern is stored as seven blanks, the width of a time, while a real time goes
    // through unchanged.
    EXPECT_EQ(storedTime("  :    "), "       ");
    EXPECT_EQ(storedTime(" 9:30am"), " 9:30am");
}

TEST(SchedulePeriods, FollowThePeriodTable)
{
    const int32_t monday = day(2026, 12, 21);
    const int32_t sunday = day(2026, 12, 27);
    struct Case {
        // In the rows below the tens give the kind (1 day, 2 week, 3 month) and the units the
        // step: 0 for the one around today, 1 back, 2 forward. The codes 40 to 42 differ in their
        // title alone.
        int code;
        int32_t current;
        int32_t today;
        int32_t start;
        int32_t end;
        const char* title;
    };
    const YearDigits four = YearDigits::Four;
    // A month step takes its end from the length of the new month: back from March 31 gives
    // February 28 in 2027 and February 29 in 2028. Codes 40 to 42 answer today as both start and
    // end, even when a current date of 2020 is passed.
    for (const Case& c : {
             Case{10, 0, monday, monday, monday, "Monday, December 21, 2026"},
             Case{11, monday, monday, monday - 1, monday - 1, "Sunday, December 20, 2026"},
             Case{12, day(2026, 12, 31), monday, day(2027, 1, 1), day(2027, 1, 1), "Friday, January 1, 2027"},
             // a week runs Monday to Sunday, also when today is the Sunday
             Case{20, 0, monday, monday, sunday, "Monday, December 21, 2026 -> Sunday, December 27, 2026"},
             Case{20, 0, sunday, monday, sunday, "Monday, December 21, 2026 -> Sunday, December 27, 2026"},
             Case{20, 0, day(2026, 12, 24), monday, sunday, "Monday, December 21, 2026 -> Sunday, December 27, 2026"},
             // week steps move the start as it is, without realigning
             Case{22, day(2026, 12, 1), monday, day(2026, 12, 8), day(2026, 12, 14),
                  "Tuesday, December 8, 2026 -> Monday, December 14, 2026"},
             Case{21, monday, monday, day(2026, 12, 14), day(2026, 12, 20),
                  "Monday, December 14, 2026 -> Sunday, December 20, 2026"},
             Case{30, 0, monday, day(2026, 12, 1), day(2026, 12, 31), "December 2026"},
             // month steps always go to the first of the month
             Case{31, day(2027, 3, 31), monday, day(2027, 2, 1), day(2027, 2, 28), "February 2027"},
             Case{31, day(2028, 3, 31), monday, day(2028, 2, 1), day(2028, 2, 29), "February 2028"},
             Case{32, day(2026, 12, 15), monday, day(2027, 1, 1), day(2027, 1, 31), "January 2027"},
             Case{31, day(2027, 1, 10), monday, day(2026, 12, 1), day(2026, 12, 31), "December 2026"},
             // an empty start steps from today
             Case{12, 0, monday, monday + 1, monday + 1, "Tuesday, December 22, 2026"},
             Case{40, day(2020, 1, 1), monday, monday, monday, "All"},
             Case{41, 0, monday, monday, monday, "Past"},
             Case{42, 0, monday, monday, monday, "Future"},
         }) {
        SCOPED_TRACE(c.code);
        const SchedulePeriod p = schedulePeriod(c.code, c.current, c.today, four);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.end, c.end);
        EXPECT_EQ(p.title, c.title);
    }
    EXPECT_EQ(schedulePeriod(10, 0, monday, YearDigits::Two).title, "Monday, December 21, 26");
    // A step that the table lacks throws; it doesn't fall back to another period.
    EXPECT_THROW(schedulePeriod(13, 0, monday, four), kw::rt::RuntimeError);
}

TEST(ScheduleKey, SortsInTrueTimeOrderAcrossNoonMidnightAndCenturies)
{
    // (date, time) in the order they must come out.
    const std::vector<std::pair<int32_t, const char*>> ordered{
        {day(1999, 12, 31), "11:59pm"}, {day(2000, 1, 1), "       "},   {day(2000, 1, 1), "12:00am"},
        {day(2000, 1, 1), "12:30am"},   {day(2000, 1, 1), " 1:00am"},   {day(2000, 1, 1), "09:15am"},
        {day(2000, 1, 1), "10:00am"},   {day(2000, 1, 1), "11:59am"},   {day(2000, 1, 1), "12:00pm"},
        {day(2000, 1, 1), "12:45PM"},   {day(2000, 1, 1), " 1:00pm"},   {day(2000, 1, 1), "11:00pm"},
        {day(2026, 12, 21), " 9:30am"}, {day(2099, 12, 31), "11:59pm"}, {day(2100, 1, 1), "12:01am"},
    };
    std::vector<std::string> keys;
    for (const auto& [date, time] : ordered)
        keys.push_back(scheduleKey(date, time));
    // The keys are compared as plain text. Sorting a copy and finding it equal to the original
    // shows that text order and time order agree for this list.
    std::vector<std::string> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, keys);
    // The year comes first with all four digits and the hour is on the 24-hour clock, so 9:30pm
    // becomes 21:30. With twelve-hour text, 12:30am would sort after 11:59am.
    EXPECT_EQ(scheduleKey(day(2026, 12, 21), " 9:30pm"), "20261221 21:30");
}

TEST(ScheduleText, ShowsKindDayDateTimeSubjectAndCustomer)
{
    const int32_t d = day(2026, 12, 21);
    // The subject is cut to 20 places, "QUARTERLY REVIEW OF " with its blank, and two more blanks
    // part it from the customer. The customer's trailing blanks go, and with the look's flag off
    // "QEL" isn't shown.
    EXPECT_EQ(scheduleText(2, d, " 9:30am", "QUARTERLY REVIEW OF THE SPRING LINE", "Alpine Outfitters    ", "QEL",
                           ItemLook{YearDigits::Four, false}),
              "M  Mon 12/21/2026   9:30am  QUARTERLY REVIEW OF   Alpine Outfitters");
    // With the flag on, "ABC" follows as a last column, so the customer is now padded to keep that
    // column in line.
    EXPECT_EQ(scheduleText(9, d, "10:00pm", "CALL", "Bayside", "ABC", ItemLook{YearDigits::Two, true}),
              "N  Mon 12/21/26  10:00pm  CALL                  Bayside                         ABC");
    // An item without a date or time keeps the columns in place.
    EXPECT_EQ(scheduleText(1, 0, "", "", "", "", ItemLook{YearDigits::Two, false}),
              "C      " + std::string("  /  /  ") + "  " + std::string(7, ' ') + "  " + std::string(20, ' ') + "  ");
}

} // namespace
} // namespace kw::test
