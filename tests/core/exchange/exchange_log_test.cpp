// The exchange log's rows and texts, and the log exports into the outbox.
#include "core/errors/error_log.h"
#include "core/exchange/exchange_log.h"
#include "core/exchange/log_export.h"
#include "core/tables/table_open.h"
#include "runtime/expr/fn_date.h"
#include "support/demo_program_fixture.h"
#include "support/error_of.h"

#include <QDate>

namespace kw::test {
namespace {

using kw::rt::Value;

// The test clock counts milliseconds from Julian day 0, so a date is its day number times this,
// plus the time of day; 14:30:15.250 adds 52,215,250.
constexpr int64_t kDayMs = 86400000;

class ExchangeLogTest : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        // 5 March 2026, 14:30:15.250; computer code R12 names the files.
        kw::rt::setClockForTests(QDate(2026, 3, 5).toJulianDay() * kDayMs + ((14 * 60 + 30) * 60 + 15) * 1000 + 250);
        kw::rt::workAreas().at(kw::core::kVendorArea).replace("VEXP_CPU", Value::logical(true));
        kw::core::setPublic("vrepcpu", Value::character("R12"));
        kw::core::setPublic("vrs_number", Value::character("A3520"));
    }
    void TearDown() override
    {
        // The clock is shared by the whole process; left fixed, it would reach the tests that run
        // after this one.
        kw::rt::setClockForTests(0);
        DemoRuntimeTest::TearDown();
    }

    // Appends one error row per flag, numbered from 1. Rows marked as sent carry an older file
    // name, which shows later whether an export overwrote it. The area is closed again, so the
    // export has to open the log itself.
    void errorRows(const std::vector<bool>& sent)
    {
        kw::core::xxopen(kw::core::kErrorLogArea);
        kw::rt::WorkArea& w = kw::rt::workAreas().at(kw::core::kErrorLogArea);
        int n = 0;
        for (bool s : sent) {
            w.appendBlank();
            w.replace("XMESSAGE", Value::character("error " + std::to_string(++n)));
            w.replace("ERS_SENT", Value::logical(s));
            if (s)
                w.replace("ERS_XFNAME", Value::character("EARLIER.028"));
        }
        kw::rt::workAreas().close(kw::core::kErrorLogArea);
    }
};

TEST_F(ExchangeLogTest, ARowCarriesTheFileAndTheMomentItWasHandled)
{
    kw::core::xxopen(kw::core::kExchangeLogArea);
    // Another area is selected on purpose: log_record must write to the log and leave the caller's
    // selection as it was.
    kw::rt::workAreas().select(kw::core::kCustomerArea);
    // Name, size, date and time of the file travel in public variables; only type and direction
    // are passed as arguments, and they are stored in upper case.
    kw::core::setPublic("log_fname", Value::character("R1263501.009"));
    kw::core::setPublic("log_fsize", Value::numeric(1234, 0));
    kw::core::setPublic("log_fdate", Value::date(QDate(2026, 3, 4).toJulianDay()));
    kw::core::setPublic("log_ftime", Value::character("09:15:00"));
    kw::core::log_record("e", "o");
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCustomerArea);

    kw::rt::WorkArea& log = kw::rt::workAreas().at(kw::core::kExchangeLogArea);
    ASSERT_EQ(log.reccount(), 1u);
    log.go(1);
    const auto text = [&](const char* f) {
        std::string s = log.value(f).text();
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    EXPECT_EQ(text("LOG_TYPE"), "E");
    EXPECT_EQ(text("LOG_DIR"), "O");
    EXPECT_EQ(text("LOG_V_ID"), "QEL");
    EXPECT_EQ(log.value("LOG_LDATE").julianDay(), QDate(2026, 3, 5).toJulianDay());
    EXPECT_EQ(text("LOG_LDJUL"), std::to_string(QDate(2026, 3, 5).toJulianDay()));
    EXPECT_EQ(text("LOG_LTIME"), "14:30:15");
    // Seconds since midnight with their fraction: 14 * 3600 + 30 * 60 + 15.25 = 52215.25.
    EXPECT_DOUBLE_EQ(log.value("LOG_LTSEC").number(), 52215.25);
    EXPECT_EQ(text("LOG_FNAME"), "R1263501.009");
    EXPECT_EQ(log.value("LOG_FSIZE").number(), 1234);
    EXPECT_EQ(log.value("LOG_FDATE").julianDay(), QDate(2026, 3, 4).toJulianDay());
    EXPECT_EQ(text("LOG_FTIME"), "09:15:00");
    EXPECT_FALSE(log.value("LOG_SENT").logical());

    // The caller opens the log: without it the row cannot be written.
    kw::rt::workAreas().close(kw::core::kExchangeLogArea);
    EXPECT_EQ(errorOf([] { kw::core::log_record("I", "A"); }), kw::rt::err::NoTableOpen);
}

TEST_F(ExchangeLogTest, CodeTextsOfTypeAndDirection)
{
    kw::core::xxopen(kw::core::kExchangeLogArea);
    kw::rt::WorkArea& log = kw::rt::workAreas().at(kw::core::kExchangeLogArea);
    log.appendBlank();
    struct Case {
        const char* type;
        const char* dir;
        const char* letter;
        const char* text;
    };
    const Case cases[] = {
        {"I", "A", "T", "IMPORT"},
        {"E", "O", "t", "EXPORT"},
        {"X", "O", "T", "EXPORT"},
        {"E", "O", "D", "OUTBOX             "},
        {"I", "A", "d", "ARCHIVE            "},
        {"I", "N", "D", "NO-CLUE            "},
        {"E", "M", "D", "My Documents\\Kwanta"},
        {"E", "Q", "D", "NO-CLUE            "},
        {"E", "O", "X", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.dir + c.letter);
        log.replace("LOG_TYPE", Value::character(c.type));
        log.replace("LOG_DIR", Value::character(c.dir));
        // The letter picks the text, in either case: T reads the type, D the direction, and others
        // give an empty text. Type X still reads as EXPORT, and directions without a name of their
        // own, such as N and Q, read as NO-CLUE.
        EXPECT_EQ(kw::core::callProcedure("log_code", {Value::character(c.letter)}).text(), c.text);
        if (*c.text && std::string(c.letter) == "D") {
            // Direction texts share the width of the longest, "My Documents\Kwanta" with 19
            // characters, so that they line up in a column; OUTBOX is filled up with 13 blanks.
            EXPECT_EQ(std::string(c.text).size(), 19u);
        }
    }
}

TEST_F(ExchangeLogTest, TheUnsentErrorRowsGoIntoOneStampedOutboxFile)
{
    // Rows 1, 3 and 5 are unsent, which makes the three records expected in the file.
    errorRows({false, true, false, true, false});
    // The name is the computer code R12, then 6, 3 and 5 for the clock's year, month and day, then
    // the day's counter 01.
    EXPECT_EQ(kw::core::export28(), "R1263501.028");

    const std::string file = native("data/QEL/outbox/R1263501.028");
    ASSERT_TRUE(exists(file));
    auto out = kw::rt::TableFile::open(file, kw::rt::OpenMode::Shared, true);
    ASSERT_EQ(out->recordCount(), 3u);
    for (uint32_t r = 1; r <= 3; ++r) {
        out->go(r);
        EXPECT_EQ(out->value("ERS_XFNAME").text().substr(0, 12), "R1263501.028");
        EXPECT_EQ(out->value("ERS_XFDATE").julianDay(), QDate(2026, 3, 5).toJulianDay());
        EXPECT_EQ(out->value("ERS_XFTIME").text(), "14:30:15");
        EXPECT_EQ(out->value("ERS_XFCPU").text().substr(0, 3), "R12");
        EXPECT_EQ(out->value("ERS_XFVRSN").text().substr(0, 5), "A3520");
        EXPECT_EQ(out->value("ERS_XFV_ID").text(), "QEL");
    }
    out->close();
    // Every row of the log is sent now; the sent ones kept their own stamp.
    const auto rows = rowsOf(native("CONTROL/xxerrlog.dbf"));
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The odd indexes are the two rows sent before. They must keep EARLIER.028, while the
        // others carry the new file's name.
        EXPECT_NE(rows[i].find("|T|" + std::string(i % 2 ? "EARLIER.028" : "R1263501.028") + "|"), std::string::npos)
            << rows[i];
    }
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kErrorLogArea)) << "closed again";

    // Nothing unsent: no file, and the day's counter stays where it was.
    EXPECT_EQ(kw::core::export28(), "");
    errorRows({false});
    // Counter 02, not 03: the empty export before it used up no number.
    EXPECT_EQ(kw::core::export28(), "R1263502.028");
}

TEST_F(ExchangeLogTest, TwoExchangeLogExportsOfOneDayGetSuccessiveNames)
{
    kw::core::xxopen(kw::core::kExchangeLogArea);
    kw::core::setPublic("log_fname", Value::character("A.009"));
    kw::core::log_record("E", "O");
    kw::rt::workAreas().close(kw::core::kExchangeLogArea);
    // Called by name the export answers a logical, while the direct call further down answers the
    // file's name.
    EXPECT_EQ(kw::core::callProcedure("export43").isLogical(), true);
    EXPECT_TRUE(exists(native("data/QEL/outbox/R1263501.043")));

    // This time the log stays open across the export, which has to work on the open area and leave
    // it open.
    kw::core::xxopen(kw::core::kExchangeLogArea);
    kw::core::setPublic("log_fname", Value::character("B.009"));
    kw::core::log_record("E", "O");
    EXPECT_EQ(kw::core::export43(), "R1263502.043") << "an open log stays open";
    EXPECT_TRUE(kw::rt::workAreas().used(kw::core::kExchangeLogArea));
    kw::rt::workAreas().close(kw::core::kExchangeLogArea);
    const auto rows = rowsOf(native("CONTROL/xxexclog.dbf"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("A.009"), std::string::npos);
    EXPECT_NE(rows[0].find("|T|R1263501.043|"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("|T|R1263502.043|"), std::string::npos) << rows[1];
    // Only the second row went into the second file; the first was already marked as sent by the
    // export before.
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/R1263502.043")).size(), 1u);
}

TEST_F(ExchangeLogTest, TheBrowserAndTheModelOrdersRunByName)
{
    // Each stub adds its name and what it was given, so one comparison at the end covers which
    // routines ran, with which arguments and in what order.
    std::vector<std::string> ran;
    kw::core::addProgram("xxlogbrw", [&](kw::rt::ProcedureCall& c) {
        ran.push_back("xxlogbrw/" + std::to_string(c.passed()));
        return Value::logical(true);
    });
    // The screen is the real one in the program: a double here.
    kw::core::addProcedure("xxe09xxx", [&](kw::rt::ProcedureCall& c) {
        ran.push_back("xxe09xxx/" + std::to_string(static_cast<int>(c.arg(0).number())) +
                      (c.arg(1).logical() ? "/model" : ""));
        return Value::logical(true);
    });
    kw::core::addProcedure("publicvals", [&](kw::rt::ProcedureCall& c) {
        ran.push_back("publicvals/" + std::to_string(static_cast<int>(c.arg(0).number())));
        return Value::logical(true);
    });
    kw::core::callProcedure("log_browse");
    kw::core::callProcedure("export9mod");
    // log_browse passes nothing to the browser. export9mod first runs xxe09xxx with 1 and true,
    // then publicvals with 9.
    EXPECT_EQ(ran, (std::vector<std::string>{"xxlogbrw/0", "xxe09xxx/1/model", "publicvals/9"}));
}

} // namespace
} // namespace kw::test
