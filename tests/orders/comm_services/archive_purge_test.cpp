// The purge of old archived exchange files and exchange-log rows at vendor
// set-up: the days from yyarchiv.ini or the vendor row, the archive files
// they keep, the log rows kept 45 days longer, and developer mode.
#include "orders/comm_services/archive_purge.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/clock.h"
#include "runtime/os/files.h"
#include "runtime/value/date.h"
#include "support/demo_program.h"
#include "support/error_of.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Whole days of the local clock; the integer division drops the time of day, so the result can be
// compared with the day numbers that Value::date takes.
int32_t today() { return static_cast<int32_t>(kw::rt::localNowMs() / kw::rt::kMsPerDay); }

// Each test ages files and log rows relative to today, runs ach_purge and then reads the archive
// folders and the log to see what is left.
class ArchivePurge : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // The mode is a public variable, so it is set before each test; the tests that need
        // developer mode switch it on themselves.
        kw::core::setPublic("zz_kwl_dev", Value::logical(false));
    }
    // An archived file dated that many days before today (at noon).
    void archived(const std::string& box, const std::string& name, int daysOld)
    {
        const std::string path = native("data/QEL/" + box + "/archive/" + name);
        put(path);
        // Noon leaves twelve hours on either side, so a small shift in the clock time cannot move
        // the file to a neighbouring day. The cast comes first because days times milliseconds
        // does not fit in 32 bits.
        const int64_t local = static_cast<int64_t>(today() - daysOld) * kw::rt::kMsPerDay + 12 * 3'600'000;
        kw::rt::setFileTimeUtcMs(kw::rt::platformFromNative(path),
                                 kw::rt::unixMsFromDateTime(kw::rt::localToUniversal(local)));
    }
    // The age goes into log_fname as text and into log_ldate as a date, so loggedDays can name the
    // surviving rows by their age.
    void logRow(int daysOld)
    {
        appendRow(kw::core::kExchangeLogArea,
                  {{"log_fname", text(std::to_string(daysOld))}, {"log_ldate", Value::date(today() - daysOld)}});
    }
    std::vector<std::string> files(const std::string& box)
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(native("data/QEL/" + box + "/archive")))
            out.push_back(e.path().filename().string());
        // A directory iterator gives names in no fixed order, and the expected lists are sorted.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The days of the log rows still in the log.
    std::vector<std::string> loggedDays()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& log = area(kw::core::kExchangeLogArea);
        for (log.goTop(); !log.eof(); log.skip(1)) {
            std::string s = log.value("log_fname").text();
            // The field text can be padded with blanks, so it is cut at the first one; without a
            // blank, find gives npos and the whole text is taken.
            out.push_back(s.substr(0, s.find(' ')));
        }
        return out;
    }
};

// With 30 days the file aged 29 stays while 30 and 31 go, so a file exactly at the limit is
// erased. The log limit is 30 + 45 = 75, and there the row exactly at the limit stays: 75 is kept,
// 76 goes. The sign in -30 makes no difference. With 0 days no archive file is erased, yet the log
// is still cut at 45. In developer mode the files stay and the log is cut at 10 + 45 = 55, which
// keeps 46 and drops 75.
TEST_F(ArchivePurge, TheDaysKeepTheArchivesAndTheLog)
{
    const struct {
        const char* name;
        const char* iniLine; // nullptr: no yyarchiv.ini, the vendor's 30 days
        bool developer;
        std::vector<std::string> inbox;
        std::vector<std::string> outbox;
        std::vector<std::string> logged;
    } cases[] = {
        {"yyarchiv.ini holds -30", "-30", false, {"A29.009"}, {"B00.009"}, {"0", "44", "45", "46", "75"}},
        {"0 days", "0", false, {"A29.009", "A30.009", "A31.009"}, {"B00.009", "B90.009"}, {"0", "44", "45"}},
        {"the vendor's days", nullptr, false, {"A29.009"}, {"B00.009"}, {"0", "44", "45", "46", "75"}},
        {"developer mode",
         "10",
         true,
         {"A29.009", "A30.009", "A31.009"},
         {"B00.009", "B90.009"},
         {"0", "44", "45", "46"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before would otherwise still set the days for the vendor's case,
        // which needs it absent.
        std::filesystem::remove(native("data/QEL/yyarchiv.ini"));
        // The extra line shows that text after the first line does not disturb the number.
        if (c.iniLine)
            put(native("data/QEL/yyarchiv.ini"), std::string(c.iniLine) + "\r\nsecond line\r\n");
        kw::core::setPublic("zz_kwl_dev", Value::logical(c.developer));
        for (int days : {29, 30, 31})
            archived("inbox", "A" + std::to_string(days) + ".009", days);
        archived("outbox", "B00.009", 0);
        archived("outbox", "B90.009", 90);
        // The ages sit on both sides of the limits 45, 55 and 75; 400 is past the limit in all
        // cases.
        for (int days : {0, 44, 45, 46, 75, 76, 400})
            logRow(days);
        // Selected before the call so that the check below can tell whether the purge gives the
        // selection back.
        area(kw::core::kCustomerArea);

        kw::core::callProcedure("ach_purge");

        EXPECT_EQ(files("inbox"), c.inbox);
        EXPECT_EQ(files("outbox"), c.outbox);
        // This check has to come before loggedDays, which opens the log again.
        EXPECT_FALSE(areas().used(kw::core::kExchangeLogArea)) << "the log is closed";
        EXPECT_EQ(areas().selected(), kw::core::kCustomerArea);
        // Counts the rows in the table file itself, so rows merely marked as deleted would show up
        // as a difference.
        EXPECT_EQ(rowsOf(native("CONTROL/xxexclog.dbf")).size(), c.logged.size()) << "packed";
        EXPECT_EQ(loggedDays(), c.logged);
        // Empty the log and the archives for the next case.
        kw::rt::WorkArea& log = area(kw::core::kExchangeLogArea);
        // The next case appends the same seven ages, and rows left from this one would be counted
        // with them.
        log.zap();
        areas().close(kw::core::kExchangeLogArea);
        for (const char* box : {"inbox", "outbox"})
            for (const auto& e :
                 std::filesystem::directory_iterator(native(std::string("data/QEL/") + box + "/archive")))
                std::filesystem::remove(e.path());
    }
}

// The inbox file fails first; the erased outbox file and the removed log row prove that the steps
// after the failure still ran.
TEST_F(ArchivePurge, AFileThatCannotBeErasedStaysAndThePurgeGoesOn)
{
    archived("inbox", "A40.009", 40);
    archived("outbox", "B40.009", 40);
    logRow(400);
    const std::filesystem::path inbox = native("data/QEL/inbox/archive");
    // On POSIX systems erasing a file needs write permission on its folder. Read and execute stay,
    // so the purge can still list the folder and find the file.
    std::filesystem::permissions(inbox, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The destructor gives the permissions back on every way out of the test, the skip included,
    // so that the folder can be cleaned up afterwards.
    struct Writable {
        std::filesystem::path folder;
        ~Writable() { std::filesystem::permissions(folder, std::filesystem::perms::owner_all); }
    } writable{inbox};
    std::error_code probe;
    // A user such as root is not held back by the permissions. The test goes on just when remove
    // returns false and sets an error; success, or a file already gone, means the protection has
    // no effect here.
    if (std::filesystem::remove(inbox / "A40.009", probe) || !probe)
        GTEST_SKIP() << "this user may erase in a write-protected folder";

    EXPECT_EQ(kw::test::errorOf([] { kw::core::callProcedure("ach_purge"); }), 0);
    EXPECT_EQ(files("inbox"), std::vector<std::string>{"A40.009"}) << "tried again at the next set-up";
    EXPECT_TRUE(files("outbox").empty());
    EXPECT_TRUE(loggedDays().empty());
    kw::rt::WorkArea& errors = area(kw::core::kErrorLogArea);
    errors.goBottom();
    EXPECT_NE(errors.value("xmessage").text().find("A40.009"), std::string::npos) << "the kept file is noted";
}

TEST_F(ArchivePurge, TheStatusTextsSayWhatIsDone)
{
    std::filesystem::remove(native("data/QEL/yyarchiv.ini"));
    kw::core::callProcedure("ach_purge");
    const auto& st = ui_->statusHistory();
    // Guards the index below: with fewer than two texts, size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(st.size(), 2u);
    EXPECT_EQ(st[st.size() - 2], "Erasing old files from the inbox and outbox archives...");
    EXPECT_EQ(st.back(), "Removing old rows from the exchange log...");
    kw::core::setPublic("zz_kwl_dev", Value::logical(true));
    // The history keeps growing across both calls, so the second run is measured by the
    // difference: one text, for the log alone.
    const size_t before = st.size();
    kw::core::callProcedure("ach_purge");
    ASSERT_EQ(ui_->statusHistory().size(), before + 1) << "no archive is touched in developer mode";
    EXPECT_EQ(ui_->statusHistory().back(), "Removing old rows from the exchange log...");
}

} // namespace
} // namespace kw::test
