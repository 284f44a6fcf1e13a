// The date forms of exchange files, version dates and universal-time texts.
#include "core/utilities/utilities_date.h"
#include "runtime/value/date.h"

#include <gtest/gtest.h>

namespace {

using namespace kw::core;
using kw::rt::julianFromYmd;

// Dates are Julian day numbers here, and 0 stands for the empty date.
const int32_t kJuly4 = julianFromYmd(2003, 7, 4);
const int32_t kNewYear99 = julianFromYmd(1999, 1, 1);

TEST(UtilitiesDate, NumbersToDates)
{
    // Two-digit years turn at 80: 801231 is 2080 and 810101 is 1981. In 1030704 the leading 1
    // counts a century from 1900, so 103 gives 2003, and 30704 is 030704 with its zero lost. Eight
    // digits carry their own century, so 19030704 stays in 1903. An impossible date gives 0
    // instead of rolling over into the next month.
    struct Case {
        const char* what;
        int32_t (*fn)(double);
        double in;
        int32_t want;
    } cases[] = {
        {"datenum eight digits", datenum, 20030704, kJuly4},
        {"datenum CYYMMDD", datenum, 1030704, kJuly4},
        {"datenum YYMMDD of the 2000s", datenum, 30704, kJuly4},
        {"datenum YYMMDD of the 1990s", datenum, 990101, kNewYear99},
        {"datenum 1981", datenum, 810101, julianFromYmd(1981, 1, 1)},
        {"datenum 2080", datenum, 801231, julianFromYmd(2080, 12, 31)},
        {"datenum impossible", datenum, 20030231, 0},
        {"datenum zero", datenum, 0, 0},
        {"date8or6 eight digits", date8or6, 20030704, kJuly4},
        {"date8or6 six digits of 2003", date8or6, 30704, kJuly4},
        {"date8or6 1999", date8or6, 990101, kNewYear99},
        {"date8or6 last six digits of the 2000s", date8or6, 801231, julianFromYmd(2080, 12, 31)},
        {"date8or6 first six digits of the 1900s", date8or6, 810101, julianFromYmd(1981, 1, 1)},
        {"date8or6 eight digits of 1903 stay", date8or6, 19030704, julianFromYmd(1903, 7, 4)},
        {"date8or6 impossible", date8or6, 991301, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.in), c.want) << c.what;
}

TEST(UtilitiesDate, DatesToTextsAndBack)
{
    // For 4 July 2003 date827 puts the century digit first (1 for the 2000s, 0 for the 1900s),
    // date8c writes month, day, year, and date8n is a number and so loses the leading zero of
    // 030704. The empty date gives blanks in the full width of each form.
    struct Case {
        int32_t jd;
        const char* d827;
        const char* d8c;
        int32_t d8n;
        const char* d10c;
    } cases[] = {
        {kJuly4, "1030704", "07042003", 30704, "2003-07-04"},
        {kNewYear99, "0990101", "01011999", 990101, "1999-01-01"},
        {0, "       ", "        ", 0, "          "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date827(c.jd), c.d827);
        EXPECT_EQ(date8c(c.jd), c.d8c);
        EXPECT_EQ(date8n(c.jd), c.d8n);
        EXPECT_EQ(date10c(c.jd), c.d10c);
        // The way back is tried for real dates; the empty one is left out.
        if (c.jd) {
            EXPECT_EQ(date8d(date8c(c.jd)), c.jd);
            EXPECT_EQ(date10d(date10c(c.jd)), c.jd);
        }
    }
    EXPECT_EQ(date8d("13012003"), 0);
    EXPECT_EQ(date8d(""), 0);
    EXPECT_EQ(date10d("2003-02-30"), 0);
    EXPECT_EQ(date10d("July 4th"), 0);
}

TEST(UtilitiesDate, VersionNumberDates)
{
    // The first character counts years from 1990, the third is the month and the fourth the day,
    // with letters going on after 9: D is 13 and gives 2003, C is month 12, V is day 31. The
    // second character has no influence, as X, a dot and 0 show.
    EXPECT_EQ(vrs2date("DX74"), kJuly4);
    EXPECT_EQ(vrs2date("9.1V"), julianFromYmd(1999, 1, 31));
    EXPECT_EQ(vrs2date("A0CV"), julianFromYmd(2000, 12, 31));
    EXPECT_EQ(vrs2date("D0D1"), 0) << "month 13";
    // Too short a text and a first character that is neither digit nor letter give the empty date.
    EXPECT_EQ(vrs2date("D7"), 0);
    EXPECT_EQ(vrs2date("#174"), 0);
}

TEST(UtilitiesDate, UniversalTimeTexts)
{
    const QTimeZone est(-5 * 3600); // five hours west, no daylight saving
    // A date-time is a count of milliseconds: Julian day times 86400, plus the seconds of the day,
    // times 1000. 13:30 local time plus five hours gives the 18:30 expected below.
    const int64_t winter = (int64_t{julianFromYmd(2003, 1, 15)} * 86400 + 13 * 3600 + 30 * 60) * 1000;
    EXPECT_EQ(xmldatetime(winter, 1, est), "2003-01-15T18:30:00Z");
    EXPECT_EQ(xmldatetime(winter, 2, est), "Wed, 15 Jan 2003 18:30:00 GMT");
    EXPECT_EQ(xmldatetime(winter, 3, est), "Wed Jan 15 18:30:00 GMT 2003");
    EXPECT_EQ(xmldatetime(winter, 4, est), "");
    const QTimeZone ny("America/New_York");
    // The named zone depends on the time zone data of the system, so the daylight saving check is
    // skipped where it is missing. In July the distance is four hours, and 12:00 becomes 16:00.
    if (ny.isValid()) {
        const int64_t summer = (int64_t{kJuly4} * 86400 + 12 * 3600) * 1000;
        EXPECT_EQ(xmldatetime(summer, 1, ny), "2003-07-04T16:00:00Z") << "daylight bias added";
        EXPECT_EQ(xmldatetime(winter, 1, ny), "2003-01-15T18:30:00Z");
    }
}

TEST(UtilitiesDate, BytesAndClockTexts)
{
    // The lowest byte comes first, so these four bytes are 0xFFFFFFC4: -60 when read as signed,
    // 4294967236 when not.
    const std::string minus60("\xC4\xFF\xFF\xFF", 4);
    EXPECT_EQ(wordtoint(minus60, true), -60);
    EXPECT_EQ(wordtoint(minus60, false), 4294967296.0 - 60);
    // 1 + 2 * 256 = 513.
    EXPECT_EQ(wordtoint(std::string("\x01\x02", 2), true), 513);
    EXPECT_EQ(wordtoint("", false), 0);

    struct Clock {
        double seconds;
        const char* want;
    } clocks[] = {
        {3600 + 120 + 5, "01:02:05"},
        {12 * 3600, "12:00:00"},
        {13 * 3600 + 5 * 60, "13:05:00"} /* the afternoon is not the morning */,
        {23 * 3600 + 59 * 60 + 59, "23:59:59"},
        {0, "00:00:00"},
        {86400 + 61, "00:01:01"} /* a time of day */,
    };
    for (const Clock& c : clocks)
        EXPECT_EQ(sectochar(c.seconds), c.want) << c.seconds;

    const int64_t start = int64_t{kJuly4} * 86400000;
    // 3725600 ms are 1 hour, 2 minutes and 5.6 seconds; the seconds are rounded up to 6, not cut
    // to 5.
    EXPECT_EQ(wait_timer(start, start + 3725600), "01:02:06");
    EXPECT_EQ(wait_timer(start, start), "00:00:00");
}

} // namespace
