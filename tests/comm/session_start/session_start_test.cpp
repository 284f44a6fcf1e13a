// Starting a session from the menu: the logs exported (not in developer
// mode), the outbox shown first when asked, the form opened with the four
// flags, or Kwelo's marker written; and the session log viewer's cursor.
#include "comm/session_start/session_start.h"
#include "lists/tagger/register_tagger.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/os/files.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "support/export_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Stands in for the session forms: keeps the flags it was opened with.
class SessionFormDouble : public kw::rt::Form {
public:
    // The vector is only borrowed: it belongs to the fixture and must outlive the form.
    explicit SessionFormDouble(std::vector<Value>* seen) : seen_(seen) {}

protected:
    bool onInit(std::vector<Value>& args) override
    {
        *seen_ = args;
        return true;
    }

private:
    std::vector<Value>* seen_;
};

// Everything the session start sets off is recorded in one list, calls, so a single comparison
// checks both what ran and in which order, the opening of the form included.
class SessionStartTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // Recorders take the place of these procedures. Each notes its name and, when an argument
        // was passed, the first one after a blank, so a call with "OUTBOX" reads "WHATS_IN_THE
        // OUTBOX".
        for (const char* name : {"EXPORT28", "EXPORT43", "EXPORT343", "WHATS_IN_THE"})
            kw::core::addProcedure(name, [this, name](kw::rt::ProcedureCall& c) {
                calls.push_back(std::string(name) + (c.passed() ? " " + c.arg(0).text() : ""));
                return Value();
            });
        for (const char* form : {"xxftpxxx", "xxhtpxxx"})
            program().forms.registerForm(form, [this, form] {
                // Both form names share the one flags vector, so it holds the arguments of the
                // form opened last.
                auto* f = new SessionFormDouble(&flags);
                f->setObjectName(form);
                return f;
            });
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // The hook is a member of the fixture and dies with it, so the program must let go of the
        // pointer first.
        program().forms.setTestHook(nullptr);
        ExportTest::TearDown();
    }
    void expectForm(const char* name)
    {
        // Must be queued before the call that opens the form. The step notes the name and releases
        // the form at once, so it does not stay open. The name is captured as a bare pointer,
        // which suits the string literals passed here.
        hook.expect(name, [this, name](kw::rt::Form& f) {
            calls.push_back(name);
            f.Release();
        });
    }
    std::vector<std::string> shownFlags() const
    {
        std::vector<std::string> out;
        // A value that is not a logical also reads as "F", so only "T" proves the type as well.
        for (const Value& v : flags)
            out.push_back(v.isLogical() && v.logical() ? "T" : "F");
        return out;
    }

    // A form that goes against the expectations is reported as a non-fatal failure, and the test
    // runs on.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> calls;
    std::vector<Value> flags;
};

TEST_F(SessionStartTest, TheLogsGoOutAndTheFormOpensWithTheFlagsAsGiven)
{
    expectForm("xxftpxxx");
    // Three arguments go in and four flags come out: true, false, true reaches the form as T, F,
    // T, F, the one left out being false.
    kw::core::callProcedure("FTP_COMM", {Value::logical(true), Value::logical(false), Value::logical(true)});
    EXPECT_EQ(calls, (std::vector<std::string>{"EXPORT28", "EXPORT43", "EXPORT343", "xxftpxxx"}));
    EXPECT_EQ(shownFlags(), (std::vector<std::string>{"T", "F", "T", "F"}));

    // The recorders only append, so the list is emptied before the second session is started.
    calls.clear();
    expectForm("xxhtpxxx");
    kw::core::callProcedure("HTTP_COMM", {Value::logical(true), Value::logical(false), Value::logical(true)});
    EXPECT_EQ(calls, (std::vector<std::string>{"EXPORT28", "EXPORT43", "EXPORT343", "xxhtpxxx"}));
    EXPECT_TRUE(hook.verify());
}

TEST_F(SessionStartTest, DeveloperModeExportsNothingAndShowsTheOutboxFirst)
{
    // Has to be there before the call: with this file in place none of the three exports runs.
    kw::rt::writeWholeFile("CONTROL\\zzkwldev.ini", "");
    expectForm("xxftpxxx");
    // Called without arguments, so all four flags arrive as false.
    kw::core::callProcedure("FTP_COMM");
    EXPECT_EQ(calls, (std::vector<std::string>{"WHATS_IN_THE OUTBOX", "xxftpxxx"}));
    EXPECT_EQ(shownFlags(), (std::vector<std::string>{"F", "F", "F", "F"}));
}

TEST_F(SessionStartTest, EditionQewLeavesTheMarkerAndSaysWhenItCannot)
{
    // No form is expected for this vendor: the logs still go out, but the marker file takes the
    // place of the form.
    areas().at(kw::core::kVendorArea).replace("VP_ID", Value::character("QEW"));
    kw::core::callProcedure("FTP_COMM");
    EXPECT_EQ(calls, (std::vector<std::string>{"EXPORT28", "EXPORT43", "EXPORT343"}));
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\yylaunchnow.ini"));

    // A folder of that name where the marker goes: it cannot be written.
    kw::rt::eraseFile("data\\QEL\\yylaunchnow.ini");
    kw::rt::makeFolder("data\\QEL\\yylaunchnow.ini");
    ui_->expectBox(kw::rt::answer::Ok, "could not be written");
    kw::core::callProcedure("FTP_COMM");
    // Nothing left pending means that the message really was shown.
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(SessionStartTest, TheLogViewerListsTheNewestEventFirstWithItsErrorCut)
{
    kw::core::xxopen(kw::core::kSessionLogArea);
    kw::rt::WorkArea& ftp = areas().at(kw::core::kSessionLogArea);
    // Adds one event to the log and flushes it, so that the row is complete before the viewer's
    // cursor is made from the table.
    auto row = [&ftp](int64_t ms, const char* event, const std::string& error) {
        ftp.appendBlank();
        ftp.replace("FTP_DATIME", Value::dateTime(ms));
        ftp.replace("FTP_EVENT", Value::character(event));
        ftp.replace("FTP_ERRMSG", Value::character(error));
        ftp.flush();
    };
    // Midnight of 5 March 2026 in milliseconds. The rows fall at 01:00, at 02:00 and on the day
    // before, an order that is neither rising nor falling, so the expected result can come neither
    // from the record order nor from its reverse.
    const int64_t day = julian(2026, 3, 5) * kDayMs;
    row(day + 3600000, "Sending", "");
    row(day + 7200000, "Receiving", std::string(200, 'e'));
    row(day - kDayMs, "Connecting", "");
    kw::comm::yyftpbrowse_make();
    kw::rt::WorkArea& c = areas().at(areas().areaOf("yyftpbrowse"));
    // Fatal on purpose, as the loop below goes to records 1 to 3.
    ASSERT_EQ(c.reccount(), 3u);
    std::vector<std::string> order;
    for (uint32_t n = 1; n <= 3; ++n) {
        c.go(n);
        std::string e = c.value("FTP_EVENT").text();
        // Cuts the blanks that pad a character field. For a field of blanks only, npos + 1 wraps
        // to 0 and the whole text is erased.
        e.erase(e.find_last_not_of(' ') + 1);
        order.push_back(e);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Receiving", "Sending", "Connecting"}));
    c.go(1);
    // The newest event, day + 7200000 ms, is 02:00 on 5 March 2026, written as year, month, day,
    // hour, minute and second without separators.
    EXPECT_EQ(c.value("STR_DATIME").text(), "20260305020000");
    std::string error = c.value("FTP_ERRMSG").text();
    error.erase(error.find_last_not_of(' ') + 1);
    // Of the 200 characters put into the log, 125 are left in the cursor.
    EXPECT_EQ(error.size(), 125u);
    const std::string search = c.value("SHERLOCK").text();
    EXPECT_NE(search.find("Receiving"), std::string::npos);
    // The search text holds the event and ends with the error as cut, with no padding after it.
    EXPECT_EQ(search.substr(search.size() - 125), std::string(125, 'e'));
}

// The exchange log on the real tagger: the arguments land where they
// belong, and the browse cursor is closed after it.
TEST_F(SessionStartTest, TheLogBrowserOpensOnTheRealTagger)
{
    kw::lists::registerTagger(program().registry, program().forms);
    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Send/Receive Log");
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_cancel1");
    });
    kw::comm::ftp_browse();
    EXPECT_TRUE(hook.verify());
    // Area 0 means that no work area carries this alias any more.
    EXPECT_EQ(areas().areaOf("yyftpbrowse"), 0);
}

} // namespace
} // namespace kw::test
