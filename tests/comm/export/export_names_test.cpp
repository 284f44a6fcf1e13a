// Export file names: the representative's code, the month and day
// characters, the day's counter in yyexport, and names never given twice.
#include "comm/export/exchange_log_calls.h"
#include "comm/export/export_names.h"
#include "comm/export/session_log_export.h"
#include "core/tables/table_open.h"
#include "runtime/expr/fn_date.h"
#include "runtime/store/memory_file.h"
#include "support/demo_program_fixture.h"
#include "support/error_of.h"

#include <QDate>

namespace kw::test {
namespace {

using kw::rt::Value;

// Milliseconds of a day, 24 * 60 * 60 * 1000. The test clock counts them from Julian day 0.
constexpr int64_t kDayMs = 86400000;

// Fixes the clock, the representative's code and the counter, the inputs a name is made from, so
// that whole names can be compared.
class ExportNamesTest : public DemoRuntimeTest {
protected:
    void TearDown() override
    {
        // The clock is set through a free function and outlives the fixture, so the fixed day has
        // to be taken back before the next test.
        kw::rt::setClockForTests(0);
        DemoRuntimeTest::TearDown();
    }
    // The clock stands at 01:00 of the day, 3600000 milliseconds after midnight, and does not
    // depend on when the tests run.
    void day(int y, int m, int d) { kw::rt::setClockForTests(QDate(y, m, d).toJulianDay() * kDayMs + 3600000); }
    void byComputerCode(bool on) { kw::rt::workAreas().at(1).replace("VEXP_CPU", Value::logical(on)); }
    // The defaults ask for work area 9, kind 1 and no folder, which gives a .009 name in the
    // outbox. Each call draws a number, so calling it twice gives two names.
    std::string name(const Value& what = Value::numeric(9, 0), int kind = 1, const std::string& folder = "")
    {
        return kw::comm::expofname(what, kind, folder);
    }
    // Sets today's counter row of yyexport.
    void counterAt(const std::string& value)
    {
        if (!exists(native("data/QEL/yyexport.dbf")))
            name(); // makes the table and today's row
        auto t = kw::rt::TableFile::open(native("data/QEL/yyexport.dbf"), kw::rt::OpenMode::Exclusive);
        // The row of the newest day is the last one, so the clock must still stand on that day
        // when this is called.
        t->go(t->recordCount());
        t->setValue(t->fieldIndex("XXPORTNUM"), Value::character(value));
        // The next name is made from the table on disk, so the value has to be written out before
        // it is asked for.
        t->flush();
        t->close();
    }
};

// The code always fills four places: R12 gets the year's digit and becomes R126, 42 in 2025
// becomes 4255, and 12345 is cut to 1234. Month and day take one character each, with A for 10, so
// 31 December is C and V.
TEST_F(ExportNamesTest, TheRepresentativeCodeMonthAndDay)
{
    struct Case {
        const char* name;
        int y, m, d;
        bool cpu;
        const char* vrepcpu;
        Value vrepnum;
        const char* head; // code, month and day
    };
    const Case cases[] = {
        {"computer code padded with the year's digit", 2026, 3, 5, true, "R12", Value::character("77"), "R12635"},
        {"empty code", 2026, 3, 5, true, "", Value::character("77"), "XXX635"},
        {"a long code is cut", 2026, 3, 5, true, "12345", Value::character(""), "123435"},
        {"the rep number without the flag", 2026, 3, 5, false, "R12", Value::character("4711"), "471135"},
        {"a numeric rep number", 2025, 3, 5, false, "", Value::numeric(42, 0), "425535"},
        {"10 October", 2026, 10, 10, true, "R12", Value(), "R126AA"},
        {"9 September", 2026, 9, 9, true, "R12", Value(), "R12699"},
        {"31 December", 2026, 12, 31, true, "R12", Value(), "R126CV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a day. Without removing the table and its index the counter would
        // run on, and only the first of them would end in 01.
        std::filesystem::remove(native("data/QEL/yyexport.dbf"));
        std::filesystem::remove(native("data/QEL/yyexport.cdx"));
        day(c.y, c.m, c.d);
        byComputerCode(c.cpu);
        kw::core::setPublic("vrepcpu", Value::character(c.vrepcpu));
        kw::core::setPublic("vrepnum", c.vrepnum);
        EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\" + std::string(c.head) + "01.009");
    }
}

// The cases share one day and one counter, so the number in the names rises with each case
// whatever the extension is.
TEST_F(ExportNamesTest, ExtensionsByKind)
{
    day(2026, 3, 5);
    byComputerCode(true);
    kw::core::setPublic("vrepcpu", Value::character("R12"));
    kw::core::xxopen(kw::core::kCustomerArea);
    // Selects an area other than the customers', so that the check after the loop can tell that
    // kind 2 changed the selection.
    kw::rt::workAreas().select(kw::core::kHeaderArea);
    struct Case {
        Value what;
        int kind;
        const char* ext;
    };
    // Kinds 1 and 5 write the number with three digits, and kind 1 turns 0 into DBF. Kind 4 adds
    // 300, so 9 gives 309 and 360 gives 660. Kind 6 takes the text as it is, and kind 2 gives CST.
    const Case cases[] = {
        {Value::numeric(9, 0), 1, "009"},    {Value::numeric(343, 0), 1, "343"}, {Value::numeric(0, 0), 1, "DBF"},
        {Value::numeric(11, 0), 5, "011"},   {Value::numeric(9, 0), 4, "309"},   {Value::numeric(360, 0), 4, "660"},
        {Value::character("XML"), 6, "XML"}, {Value::numeric(8, 0), 2, "CST"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        char counter[3];
        // Decimal digits match the base 36 counter only up to 09, since the next value is 0A. With
        // the name after the loop these cases use up all nine.
        std::snprintf(counter, sizeof counter, "%02d", ++n);
        EXPECT_EQ(name(c.what, c.kind), std::string("DATA\\QEL\\OUTBOX\\R12635") + counter + "." + c.ext);
    }
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCustomerArea) << "kind 2 leaves its area selected";
    // The folder given, with its backslash added.
    EXPECT_EQ(name(Value::numeric(9, 0), 1, "data\\QEL\\docbox"), "DATA\\QEL\\DOCBOX\\R1263509.009");
}

TEST_F(ExportNamesTest, TheDaysCounter)
{
    byComputerCode(true);
    kw::core::setPublic("vrepcpu", Value::character("R12"));
    day(2026, 3, 5);
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263501.009");
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263502.009");
    // Z is the highest digit, so 0Z carries into the first place and the next number is 10.
    counterAt("0Z");
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263510.009");
    // A new day starts at 01 with a row of its own; yesterday's row stays.
    day(2026, 3, 6);
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263601.009");
    // The second row belongs to the new day, and the first is still there.
    EXPECT_EQ(rowsOf(native("data/QEL/yyexport.dbf")).size(), 2u);
    // A fixed name is used as it stands; the counter is not touched.
    kw::core::setPublic("exp_fname", Value::character(" orders.txt "));
    // The blanks around the fixed name are dropped and the letters made upper case.
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\ORDERS.TXT");
    kw::core::setPublic("exp_fname", Value::character(""));
    // 02 follows the 01 drawn before the fixed name was set; had that name drawn a number, this
    // would be 03.
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263602.009");
}

TEST_F(ExportNamesTest, NamesInTheOutboxOrItsArchiveAreNeverGivenAgain)
{
    byComputerCode(true);
    kw::core::setPublic("vrepcpu", Value::character("R12"));
    day(2026, 3, 5);
    put(native("data/QEL/outbox/R1263501.009"), "not sent yet");
    // Lower case on purpose: a name counts as taken whatever its case.
    put(native("data/QEL/outbox/archive/r1263502.009"), "sent");
    // 01 is in the outbox and 02 in its archive, so both are passed over.
    EXPECT_EQ(name(), "DATA\\QEL\\OUTBOX\\R1263503.009");
    EXPECT_EQ(slurp(native("data/QEL/outbox/R1263501.009")), "not sent yet");
    // At ZZ the day has no name left: an error, not a wrap to 01.
    counterAt("ZZ");
    EXPECT_EQ(errorOf([this] { name(); }), kw::rt::err::FileExists);
    // ZZ would be the next number, but a file of that name is already there and nothing comes
    // after it, so this ends in the same error.
    counterAt("ZY");
    put(native("data/QEL/outbox/R12635ZZ.009"));
    EXPECT_EQ(errorOf([this] { name(); }), kw::rt::err::FileExists);
}

TEST_F(ExportNamesTest, AnOlderInstallationsCounterFileIsReadOnce)
{
    byComputerCode(true);
    kw::core::setPublic("vrepcpu", Value::character("R12"));
    const int32_t today = QDate(2026, 3, 5).toJulianDay();
    struct Case {
        int32_t date;
        Value number;
        const char* counter;
    };
    // Today's 7 goes on to 08, while yesterday's 7 does not count and the day starts at 01. The
    // number may also be text in base 36: 1Z goes on to 20.
    for (const Case& c : {Case{today, Value::numeric(7, 0), "08"}, Case{today - 1, Value::numeric(7, 0), "01"},
                          Case{today, Value::character("1Z"), "20"}}) {
        SCOPED_TRACE(c.counter);
        // The old counter file is read only while there is no table, and the case before has made
        // one.
        std::filesystem::remove(native("data/QEL/yyexport.dbf"));
        std::filesystem::remove(native("data/QEL/yyexport.cdx"));
        kw::rt::saveMemoryFile("data\\QEL\\yyexport.mem",
                               {{"XXPORTDATE", Value::date(c.date)}, {"XXPORTNUM", c.number}});
        day(2026, 3, 5);
        EXPECT_EQ(name(), std::string("DATA\\QEL\\OUTBOX\\R12635") + c.counter + ".009");
    }
}

TEST_F(ExportNamesTest, Base36Increments)
{
    // Lower case goes in and upper case comes out, as "zy" shows. ZZ is left out because it has no
    // successor.
    const std::pair<const char*, const char*> cases[] = {{"01", "02"}, {"09", "0A"}, {"0Z", "10"},
                                                         {"1Z", "20"}, {"AZ", "B0"}, {"zy", "ZZ"}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(kw::comm::base36inc(from), to) << from;
    // The same routine through the procedure list, the way stored code reaches it.
    EXPECT_EQ(kw::core::callProcedure("base36inc", {Value::character("09")}).text(), "0A");
}

TEST_F(ExportNamesTest, TheSessionLogExportStampsOneMomentAndWritesNoLogRow)
{
    byComputerCode(true);
    kw::core::setPublic("vrepcpu", Value::character("R12"));
    kw::core::setPublic("vrs_number", Value::character("A3520"));
    day(2026, 3, 5);
    // Nothing unsent: no file, no counter.
    EXPECT_EQ(kw::comm::export343(), "");
    // No counter table means that no name was drawn for an export with nothing to send.
    EXPECT_FALSE(exists(native("data/QEL/yyexport.dbf")));

    kw::core::xxopen(kw::core::kSessionLogArea);
    kw::rt::WorkArea& ftp = kw::rt::workAreas().at(kw::core::kSessionLogArea);
    // The middle row is already sent, so the file must hold two of the three.
    for (bool sent : {false, true, false}) {
        ftp.appendBlank();
        ftp.replace("FTP_V_ID", Value::character("QEL"));
        ftp.replace("FTP_EVENT", Value::character("Connected"));
        ftp.replace("FTP_SENT", Value::logical(sent));
    }
    // Closed here, so the export has to open the log by its own means.
    kw::rt::workAreas().close(kw::core::kSessionLogArea);
    kw::core::callProcedure("export343");
    const std::string file = native("data/QEL/outbox/R1263501.343");
    ASSERT_TRUE(exists(file));
    auto t = kw::rt::TableFile::open(file, kw::rt::OpenMode::Shared, true);
    ASSERT_EQ(t->recordCount(), 2u);
    t->go(1);
    // The field may be padded with blanks, so only the 12 characters of the name are compared.
    EXPECT_EQ(t->value("FTP_XFNAME").text().substr(0, 12), "R1263501.343");
    // The clock stands still, so the stamp must equal the moment set by day(), 01:00.
    EXPECT_EQ(t->value("FTP_XFDTIM").dateTimeMs(), QDate(2026, 3, 5).toJulianDay() * kDayMs + 3600000);
    t->close();
    // After the export the two rows that were unsent are marked as sent as well.
    for (const std::string& row : rowsOf(native("CONTROL/ssftplog.dbf")))
        EXPECT_NE(row.find("|T|"), std::string::npos) << row;
    EXPECT_TRUE(rowsOf(native("CONTROL/xxexclog.dbf")).empty());
}

TEST_F(ExportNamesTest, ExportedAndMovedFilesAreLoggedFromTheirListing)
{
    day(2026, 3, 5);
    kw::core::xxopen(kw::core::kExchangeLogArea);
    // Five bytes, the size expected in the log row.
    put(native("data/QEL/outbox/R1263501.009"), "12345");
    EXPECT_TRUE(kw::comm::logExportedFile("data\\QEL\\outbox\\R1263501.009"));
    EXPECT_FALSE(kw::comm::logExportedFile("data\\QEL\\outbox\\R1263599.009")) << "not there: no row";

    // The contents differ in length, so each logged size can be traced to its file: 5 for the
    // table, 4 for the memo and 5 for the index.
    put(native("data/QEL/inbox/archive/XXLINES.dbf"), "table");
    put(native("data/QEL/inbox/archive/XXLINES.fpt"), "memo");
    put(native("data/QEL/inbox/archive/XXLINES.cdx"), "index");
    put(native("data/QEL/inbox/archive/XXLINES.txt"), "not a companion");
    kw::comm::logMovedInboxFile("data\\QEL\\inbox\\archive\\XXLINES.dbf", "A");
    kw::rt::workAreas().close(kw::core::kExchangeLogArea);

    std::vector<std::string> logged;
    for (const std::string& row : rowsOf(native("CONTROL/xxexclog.dbf"))) {
        std::vector<std::string> f;
        size_t from = 0;
        // Keeps what stands before each bar and drops the rest after the last one. Columns 7 and 8
        // are read below, so a row needs at least nine bars.
        for (size_t at; (at = row.find('|', from)) != std::string::npos; from = at + 1)
            f.push_back(row.substr(from, at - from));
        // The first three columns run together as in EOQEL, followed by the file name and its
        // size.
        logged.push_back(f[0] + f[1] + f[2] + " " + f[7] + " " + f[8]);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"EOQEL R1263501.009 5", "IAQEL XXLINES.DBF 5", "IAQEL XXLINES.FPT 4",
                                                "IAQEL XXLINES.CDX 5"}));
}

} // namespace
} // namespace kw::test
