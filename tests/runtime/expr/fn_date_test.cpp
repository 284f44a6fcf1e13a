/*
 * Checks the date, time and settings built-ins through tables of calls and expected values. Each
 * row goes through runCases or runErrors, which look the function up by name and compare the kind
 * as well as the content of the result. Language settings travel as an argument beside a table, so
 * a table with other settings leaves the next one untouched. The test clock is the exception: it
 * is process-wide state, so the one test that pins it uses a fixture that puts it back.
 */
#include "fn_test_support.h"

#include "runtime/expr/fn_date.h"

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

// The two-digit-year window the program sets at start: the hundred years
// that begin twenty years before the current year (2026: 06..99 -> 20xx).
LangSettings windowOf2026()
{
    LangSettings s;
    // Two-digit years from the rollover up take this century and smaller ones the next: 06 becomes
    // 2006, while 05 becomes 2105.
    s.centuryBase = 20;
    s.rollover = 6;
    return s;
}

// Pins the clock for a single test, so that functions reading the current time have exact expected
// values.
class FnDateClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time part is 22:30:15.256, or 81,015,256 ms after midnight. The day number is
        // widened to 64 bits first, because days times milliseconds per day does not fit in 32.
        setClockForTests(int64_t{julianFromYmd(2003, 7, 4)} * kMsPerDay + ((22 * 60 + 30) * 60 + 15) * 1000 + 256);
    }
    // Zero drops the override and brings back the real clock. TearDown also runs after a failed
    // assertion, so the pinned time cannot leak into later tests.
    void TearDown() override { setClockForTests(0); }
};

} // namespace

TEST(FnDate, DateTextsFollowOrderMarkAndCentury)
{
    const Value d = D(2003, 7, 4);
    // Default settings give month, day, two-digit year and a slash. An empty date keeps its marks
    // in DTOC, turns into eight blanks in the sortable form, and is an empty string for the
    // spelled-out names. The sortable form pads the year to four digits, as 987 shows.
    runCases({
        {"DTOC", {d}, C("07/04/03")},
        {"DTOC", {EmptyDate()}, C("  /  /  ")},
        {"DTOC", {T(2003, 7, 4, 23, 59, 59)}, C("07/04/03")},
        {"DTOC", {d, N(1)}, C("20030704")},
        {"DTOC", {EmptyDate(), N(1)}, C("        ")},
        {"DTOS", {d}, C("20030704")},
        {"DTOS", {D(987, 1, 2)}, C("09870102")},
        {"DTOS", {EmptyDate()}, C("        ")},
        {"DTOS", {T(1999, 12, 31, 12)}, C("19991231")},
        {"MDY", {d}, C("July 04, 03")},
        {"DMY", {d}, C("04 July 03")},
        {"MDY", {EmptyDate()}, C("")},
        {"CDOW", {d}, C("Friday")},
        {"CMONTH", {d}, C("July")},
        {"CMON", {D(2003, 12, 1)}, C("December")},
        {"CDOW", {EmptyDate()}, C("")},
    });
    // Four-digit years also widen the empty date: its blank year grows from two characters to
    // four, so the text keeps the width of a filled one.
    LangSettings century;
    century.century = true;
    runCases(
        {
            {"DTOC", {d}, C("07/04/2003")},
            {"DTOC", {EmptyDate()}, C("  /  /    ")},
            {"MDY", {d}, C("July 04, 2003")},
            {"DMY", {d}, C("04 July 2003")},
        },
        century);
    struct Form {
        DateOrder order;
        char mark;
        const char* text;
    };
    // Order and mark are separate settings. The order alone decides where day, month and year go,
    // so both must be set to get a national format.
    const Form forms[] = {
        {DateOrder::British, '/', "04/07/03"}, {DateOrder::German, '.', "04.07.03"},
        {DateOrder::Ansi, '.', "03.07.04"},    {DateOrder::Japan, '/', "03/07/04"},
        {DateOrder::Italian, '-', "04-07-03"}, {DateOrder::Usa, '-', "07-04-03"},
        {DateOrder::Ymd, '/', "03/07/04"},     {DateOrder::Dmy, '/', "04/07/03"},
    };
    for (const auto& f : forms) {
        LangSettings s;
        s.dateOrder = f.order;
        s.dateMark = f.mark;
        runCases({{"DTOC", {d}, C(f.text)}}, s);
    }
}

TEST(FnDate, TwoDigitYearsFallInTheRolloverWindow)
{
    // Text that is no real date, such as 02/30/2003, gives the empty date and not an error. Years
    // written with four digits bypass the window, surrounding blanks are ignored, and a dot is
    // accepted although the mark is a slash.
    runCases(
        {
            {"CTOD", {C("07/04/10")}, D(2010, 7, 4)},
            {"CTOD", {C("07/04/06")}, D(2006, 7, 4)},
            {"CTOD", {C("07/04/05")}, D(2105, 7, 4)},
            {"CTOD", {C("07/04/99")}, D(2099, 7, 4)},
            {"CTOD", {C("7/4/2003")}, D(2003, 7, 4)},
            {"CTOD", {C(" 07.04.1999 ")}, D(1999, 7, 4)},
            {"CTOD", {C("^2003-07-04")}, D(2003, 7, 4)},
            {"CTOD", {C("02/29/2004")}, D(2004, 2, 29)},
            {"CTOD", {C("02/30/2003")}, EmptyDate()},
            {"CTOD", {C("13/01/2003")}, EmptyDate()},
            {"CTOD", {C("07/04")}, EmptyDate()},
            {"CTOD", {C("")}, EmptyDate()},
            {"CTOD", {C("  /  /  ")}, EmptyDate()},
            {"CTOD", {C("garbage")}, EmptyDate()},
        },
        windowOf2026());
    runCases({{"CTOD", {C("07/04/03")}, D(1903, 7, 4)}}); // the platform's default window
    LangSettings british = windowOf2026();
    british.dateOrder = DateOrder::British;
    // 04/07/2003 now reads as 4 July. The caret form stays year, month, day whatever order is set.
    runCases({{"CTOD", {C("04/07/2003")}, D(2003, 7, 4)}, {"CTOD", {C("^2003/07/04")}, D(2003, 7, 4)}}, british);
    // What DTOC writes with two-digit years, CTOD reads back inside the window.
    const Value d = D(2031, 1, 15);
    // DTOC writes 01/15/31, and 31 is not below the rollover of 6, so CTOD returns 2031.
    EXPECT_TRUE(same(call("CTOD", {call("DTOC", {d})}, windowOf2026()), d));
}

TEST(FnDate, DateTimeTextsAndParts)
{
    const Value t = T(2003, 7, 4, 22, 30, 15);
    // The second argument of TTOC picks the form: 1 gives fourteen digits, 2 the time alone, 3 the
    // form with a T between date and time. On the 12-hour clock, hour 0 prints as 12 AM and hour
    // 12 as 12 PM. CTOT reverses this, takes 14:05 without a suffix as 24-hour time, and answers
    // 25:00 or 13:00 PM with the empty datetime, whose stored value is 0.
    runCases({
        {"TTOC", {t}, C("07/04/03 10:30:15 PM")},
        {"TTOC", {T(2003, 7, 4)}, C("07/04/03 12:00:00 AM")},
        {"TTOC", {T(2003, 7, 4, 12)}, C("07/04/03 12:00:00 PM")},
        {"TTOC", {t, N(1)}, C("20030704223015")},
        {"TTOC", {t, N(2)}, C("10:30:15 PM")},
        {"TTOC", {t, N(3)}, C("2003-07-04T22:30:15")},
        {"TTOC", {D(2003, 7, 4), N(1)}, C("20030704000000")},
        {"TTOC", {Value::dateTime(0)}, C("")},
        {"TTOC", {Value::dateTime(0), N(1)}, C(std::string(14, ' '))},
        {"TTOD", {t}, D(2003, 7, 4)},
        {"DTOT", {D(2003, 7, 4)}, T(2003, 7, 4)},
        {"DTOT", {EmptyDate()}, Value::dateTime(0)},
        {"HOUR", {t}, N(22)},
        {"MINUTE", {t}, N(30)},
        {"SEC", {t}, N(15)},
        {"YEAR", {t}, N(2003)},
        {"MONTH", {D(2003, 7, 4)}, N(7)},
        {"DAY", {D(2003, 7, 4)}, N(4)},
        {"YEAR", {EmptyDate()}, N(0)},
        {"CTOT", {C("07/04/2003 10:30:15 PM")}, t},
        {"CTOT", {C("07/04/2003 12:00 AM")}, T(2003, 7, 4)},
        {"CTOT", {C("07/04/2003 14:05")}, T(2003, 7, 4, 14, 5)},
        {"CTOT", {C("07/04/2003")}, T(2003, 7, 4)},
        {"CTOT", {C("07/04/2003 25:00")}, Value::dateTime(0)},
        {"CTOT", {C("07/04/2003 13:00 PM")}, Value::dateTime(0)},
        {"CTOT", {C("")}, Value::dateTime(0)},
        {"DATE", {N(2003), N(7), N(4)}, D(2003, 7, 4)},
        {"DATETIME", {N(2003), N(7), N(4)}, T(2003, 7, 4)},
        {"DATETIME", {N(2003), N(7), N(4), N(22), N(30), N(15)}, t},
    });
    LangSettings s;
    s.hours24 = true;
    s.century = true;
    runCases({{"TTOC", {t}, C("07/04/2003 22:30:15")}, {"TTOC", {t, N(2)}, C("22:30:15")}}, s);
    // Without seconds the text ends at the minutes, but the AM or PM suffix stays.
    s.seconds = false;
    s.hours24 = false;
    runCases({{"TTOC", {t}, C("07/04/2003 10:30 PM")}}, s);
}

TEST(FnDate, WeekdaysMonthsAndWeeks)
{
    const Value friday = D(2003, 7, 4);
    // GOMONTH keeps the day where it can and otherwise falls back to the last day of the target
    // month, so 31 January plus one month is 28 or 29 February. Going back from January of year 1
    // leaves the calendar and gives the empty date. WEEK takes a first-week rule and then a first
    // weekday. Under rule 3, 1 January 2003 still counts in 2002, whose first full week began on 6
    // January; 357 days later, on 29 December, week 52 starts.
    runCases({
        {"DOW", {friday}, N(6)},
        {"DOW", {friday, N(2)}, N(5)}, // weeks starting on Monday
        {"DOW", {friday, N(0)}, N(6)},
        {"DOW", {D(2003, 7, 6)}, N(1)},
        {"DOW", {EmptyDate()}, N(0)},
        {"GOMONTH", {D(2003, 1, 31), N(1)}, D(2003, 2, 28)},
        {"GOMONTH", {D(2004, 1, 31), N(1)}, D(2004, 2, 29)},
        {"GOMONTH", {D(2003, 3, 31), N(-1)}, D(2003, 2, 28)},
        {"GOMONTH", {D(2003, 12, 15), N(1)}, D(2004, 1, 15)},
        {"GOMONTH", {D(2003, 1, 15), N(-1)}, D(2002, 12, 15)},
        {"GOMONTH", {friday, N(-12)}, D(2002, 7, 4)},
        {"GOMONTH", {friday, N(0)}, friday},
        {"GOMONTH", {EmptyDate(), N(1)}, EmptyDate()},
        {"GOMONTH", {D(1, 1, 15), N(-1)}, EmptyDate()},
        {"WEEK", {D(2003, 1, 1)}, N(1)},
        {"WEEK", {D(2003, 1, 4)}, N(1)},
        {"WEEK", {D(2003, 1, 5)}, N(2)},
        {"WEEK", {D(2003, 12, 31)}, N(53)},
        {"WEEK", {D(2003, 1, 1), N(2), N(2)}, N(1)},  // four days of January, Monday first
        {"WEEK", {D(2005, 1, 1), N(2), N(2)}, N(53)}, // belongs to the last week of 2004
        {"WEEK", {D(2005, 1, 3), N(2), N(2)}, N(1)},
        {"WEEK", {D(2003, 1, 1), N(3)}, N(52)}, // first full week only from 5 January
        {"WEEK", {EmptyDate()}, N(0)},
    });
}

TEST_F(FnDateClock, NowComesFromTheClock)
{
    // TIME with an argument cuts the milliseconds to hundredths, so 256 ms shows as .25. SECONDS
    // keeps all three places: 22*3600 + 30*60 + 15 = 81015, plus .256.
    runCases({
        {"DATE", {}, D(2003, 7, 4)},
        {"DATETIME", {}, T(2003, 7, 4, 22, 30, 15)},
        {"TIME", {}, C("22:30:15")},
        {"TIME", {N(1)}, C("22:30:15.25")},
        {"SECONDS", {}, N(81015.256, 3)},
    });
    setClockForTests(0);
    const Value today = call("DATE", {});
    // The real date changes daily, so just a lower bound can be checked; the machine's clock must
    // be past 1 January 2026.
    EXPECT_GT(today.julianDay(), julianFromYmd(2026, 1, 1));
}

TEST(FnDate, WrongKindsAndBadArguments)
{
    // A wrong kind and a wrong value raise different errors. DATE accepts none or three arguments
    // and DATETIME none or six, so the calls with two and one pass the table's count range and the
    // functions themselves must refuse them. Unlike CTOD, DATE raises an error for 30 February.
    runErrors({
        {"DTOC", {C("07/04/03")}, err::DataTypeMismatch},
        {"DTOS", {N(20030704)}, err::DataTypeMismatch},
        {"CTOD", {N(5)}, err::DataTypeMismatch},
        {"YEAR", {C("2003")}, err::DataTypeMismatch},
        {"HOUR", {D(2003, 7, 4)}, err::DataTypeMismatch},
        {"GOMONTH", {D(2003, 7, 4), C("1")}, err::DataTypeMismatch},
        {"DATE", {N(2003), N(2), N(30)}, err::InvalidArgument},
        {"DATE", {N(2003), N(7)}, err::InvalidArgument},
        {"DATE", {N(0), N(1), N(1)}, err::InvalidArgument},
        {"DATETIME", {N(2003), N(7), N(4), N(24)}, err::InvalidArgument},
        {"DATETIME", {N(2003)}, err::InvalidArgument},
        {"DTOC", {D(2003, 7, 4), N(2)}, err::InvalidArgument},
        {"TTOC", {T(2003, 7, 4), N(9)}, err::InvalidArgument},
        {"DOW", {D(2003, 7, 4), N(8)}, err::InvalidArgument},
        {"WEEK", {D(2003, 7, 4), N(4)}, err::InvalidArgument},
    });
    // A null argument makes the result null, in the second position as well as the first.
    EXPECT_TRUE(call("DTOC", {Null()}).isNull());
    EXPECT_TRUE(call("GOMONTH", {D(2003, 7, 4), Null()}).isNull());
}

TEST(FnSettings, SwitchesReadBack)
{
    LangSettings s = windowOf2026();
    s.century = true;
    s.dateOrder = DateOrder::German;
    s.dateMark = '.';
    s.decimals = 4;
    s.exact = true;
    // SET returns the current value of a switch, whose name may be in lower case or cut to four
    // letters. For CENTURY, a second argument of 1 reads the century base and 2 the rollover.
    // DELETED and HOURS were not changed above, so they show the defaults.
    runCases(
        {
            {"SET", {C("CENTURY")}, C("ON")},
            {"SET", {C("century"), N(1)}, N(20)},
            {"SET", {C("CENT"), N(2)}, N(6)},
            {"SET", {C("DATE")}, C("GERMAN")},
            {"SET", {C("MARK")}, C(".")},
            {"SET", {C("DECIMALS")}, N(4)},
            {"SET", {C("EXACT")}, C("ON")},
            {"SET", {C("DELETED")}, C("OFF")},
            {"SET", {C("HOURS")}, N(12)},
        },
        s);
    runErrors({{"SET", {C("TALK")}, err::NotAvailable}, {"SET", {N(1)}, err::DataTypeMismatch}});
}
