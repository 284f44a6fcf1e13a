// SET DATE chooses order and separator, SET MARK replaces the separator until
// the next SET DATE, SET CENTURY the year's digits; DTOC, TTOC, CTOD,
// TRANSFORM and the plain text of a date follow all three.
#include "runtime/value/codepage.h"
#include "tests/runtime/lang/interp_fixture.h"

#include <QDate>
#include <QLocale>

namespace kwtest {
namespace {

// Sends SET commands to an interpreter and compares the texts of one fixed date, one fixed
// datetime and the empty date with what each setting should give. The constructor publishes the
// three values as d, t and e, and the tests read them as m.d, m.t and m.e through text() and
// truth(). Both helpers evaluate in the interpreter that ran the SET lines, so settings carry over
// from line to line within a test and their order matters. Each test gets a new fixture and starts
// from the defaults.
struct DateFormatTest : ::testing::Test {
    InterpFixture f;
    DateFormatTest()
    {
        f.s.centuryBase = 20; // two-digit years read back into this century
        f.g.setPublic("d", Value::date(julianFromYmd(2003, 7, 4)));
        // A datetime counts milliseconds, the Julian day times kMsPerDay plus the time of day. 14
        // * 3600 + 5 * 60 is 50700 seconds, 14:05, shown as 02:05:00 PM. The day is widened to
        // int64_t first because the product does not fit in 32 bits.
        f.g.setPublic("t",
                      Value::dateTime(int64_t{julianFromYmd(2003, 7, 4)} * kMsPerDay + (14 * 3600 + 5 * 60) * 1000));
        f.g.setPublic("e", Value::date(0));
    }
    std::string text(const std::string& expr) { return f.in.runLines(expr, true).text(); }
    bool truth(const std::string& expr) { return f.in.runLines(expr, true).logical(); }
};

TEST_F(DateFormatTest, EveryFormatBringsItsOrderAndSeparator)
{
    struct Case {
        const char* format;
        const char* plain;
        const char* century;
        const char* mark;
    };
    const Case cases[] = {
        {"AMERICAN", "07/04/03", "07/04/2003", "/"}, {"ANSI", "03.07.04", "2003.07.04", "."},
        {"BRITISH", "04/07/03", "04/07/2003", "/"},  {"FRENCH", "04/07/03", "04/07/2003", "/"},
        {"GERMAN", "04.07.03", "04.07.2003", "."},   {"ITALIAN", "04-07-03", "04-07-2003", "-"},
        {"JAPAN", "03/07/04", "2003/07/04", "/"},    {"TAIWAN", "03/07/04", "2003/07/04", "/"},
        {"USA", "07-04-03", "07-04-2003", "-"},      {"MDY", "07/04/03", "07/04/2003", "/"},
        {"DMY", "04/07/03", "04/07/2003", "/"},      {"YMD", "03/07/04", "2003/07/04", "/"},
    };
    // One interpreter serves all the cases, so CENTURY OFF must undo the CENTURY ON that ended the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // A mark set before is replaced by the format's own.
        f.in.runLines("SET MARK TO '*'\r\nSET CENTURY OFF\r\nSET DATE TO " + std::string(c.format));
        EXPECT_EQ(text("SET('DATE')"), c.format);
        EXPECT_EQ(text("SET('MARK')"), c.mark);
        EXPECT_EQ(text("DTOC(m.d)"), c.plain);
        EXPECT_EQ(text("TRANSFORM(m.d)"), c.plain);
        EXPECT_EQ(text("TRANSFORM(m.d, '@D')"), c.plain);
        EXPECT_EQ(text("TTOC(m.t)"), std::string(c.plain) + " 02:05:00 PM");
        EXPECT_TRUE(truth("CTOD(DTOC(m.d)) = m.d"));
        EXPECT_TRUE(truth("CTOT(TTOC(m.t)) = m.t"));
        // The empty date keeps the pattern's separators.
        std::string blank = c.plain;
        // Digits become blanks and the rest stays: "07/04/03" turns into "  /  /  ".
        for (char& ch : blank)
            ch = ch >= '0' && ch <= '9' ? ' ' : ch;
        EXPECT_EQ(text("DTOC(m.e)"), blank);

        f.in.runLines("SET CENTURY ON");
        EXPECT_EQ(text("DTOC(m.d)"), c.century);
        EXPECT_EQ(text("TTOC(m.t)"), std::string(c.century) + " 02:05:00 PM");
        EXPECT_TRUE(truth("CTOD(DTOC(m.d)) = m.d"));

        // SET MARK replaces the separator in every text and in reading.
        f.in.runLines("SET MARK TO '-'");
        // The expected text comes from the century form: "2003.07.04" becomes "2003-07-04".
        std::string marked = c.century;
        for (char& ch : marked)
            ch = ch >= '0' && ch <= '9' ? ch : '-';
        EXPECT_EQ(text("DTOC(m.d)"), marked);
        EXPECT_EQ(text("TRANSFORM(m.d)"), marked);
        EXPECT_TRUE(truth("CTOD(DTOC(m.d)) = m.d"));
    }
}

TEST_F(DateFormatTest, MarkAloneGoesBackToTheSlashAndBritishCodeKeepsTheMark)
{
    // The bare SET MARK TO keeps GERMAN's day-first order and changes only the separator, from
    // 04.07.03 to 04/07/03.
    f.in.runLines("SET DATE GERMAN\r\nSET MARK TO");
    EXPECT_EQ(text("DTOC(m.d)"), "04/07/03");
    f.in.runLines("SET DATE AMERICAN");
    // '@E' puts the day first for this one text; SET DATE stays AMERICAN, as the month-first DTOC
    // below shows.
    EXPECT_EQ(text("TRANSFORM(m.d, '@E')"), "04/07/03");
    f.in.runLines("SET CENTURY ON\r\nSET MARK TO '.'");
    EXPECT_EQ(text("TRANSFORM(m.d, '@E')"), "04.07.2003");
    EXPECT_EQ(text("TRANSFORM(m.t, '@E')"), "04.07.2003 02:05:00 PM");
    EXPECT_EQ(text("DTOC(m.d)"), "07.04.2003");
    // The machine forms ignore the mark too.
    EXPECT_EQ(text("DTOC(m.d, 1)"), "20030704");
    EXPECT_EQ(text("TTOC(m.t, 3)"), "2003-07-04T14:05:00");
}

TEST_F(DateFormatTest, ShortAndLongAreTheSystemsForms)
{
    const QLocale sys = QLocale::system();
    const QDate qd(2003, 7, 4);
    const std::string shortText = fromQString(sys.toString(qd, QLocale::ShortFormat));
    const std::string longText = fromQString(sys.toString(qd, QLocale::LongFormat));
    // SET MARK has to follow SET DATE here: an earlier mark would be dropped by SET DATE, and the
    // check that SHORT ignores it would prove nothing.
    f.in.runLines("SET CENTURY ON\r\nSET DATE SHORT\r\nSET MARK TO '*'");
    EXPECT_EQ(text("SET('DATE')"), "SHORT");
    EXPECT_EQ(text("DTOC(m.d)"), shortText); // neither mark nor century has a say
    EXPECT_TRUE(truth("CTOD(DTOC(m.d)) = m.d"));
    EXPECT_EQ(text("TRANSFORM(m.d, '@YL')"), longText);
    f.in.runLines("SET DATE LONG\r\nSET CENTURY OFF");
    EXPECT_EQ(text("DTOC(m.d)"), longText);
    EXPECT_EQ(text("TRANSFORM(m.d, '@YS')"), shortText);
    EXPECT_TRUE(truth("CTOD(DTOC(m.d)) = m.d"));
    EXPECT_EQ(text("DTOC(m.e)"), "");
}

TEST_F(DateFormatTest, UnknownFormatIsASyntaxError)
{
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("SET DATE TO SWAHILI"); }), err::Syntax);
    EXPECT_EQ(text("SET('DATE')"), "AMERICAN");
}

} // namespace
} // namespace kwtest
