// The send/receive session form: the address files, the log rows and their
// states, Launch with a transfer program registered for the test, auto-
// launch, a missing program, the client folders, the host address and what
// follows when the form goes away. The inbox import and the vendor set-up
// are doubles here that note their calls.
#include "comm/session/frm_xxftp.h"
#include "comm/session/session_progress.h"
#include "core/messages/language_services.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/net/ftp_client.h"
#include "runtime/os/files.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/date.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace kw::test {
namespace {

using kw::comm::frm_xxftp;
using kw::rt::Value;

// Drives the send/receive form through its buttons and checks the grid, the session log table, the
// address files and the calls made around a transfer. session() queues a step with the hook and
// opens the form; the step runs while the form is open and has to close it. transfer() registers
// the program that Launch starts, and that program reports back through LogEvent. The doubles
// write their names into calls, which shows the order: venclose before the transfer, and the
// import with its follow-ups after the form has gone. TearDown fails a test that leaves an error,
// a hook step or a box unanswered.
class SessionFormTest : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        kw::core::setPublic("vrepcpu", Value::character("ABC"));
        // The clock takes milliseconds: the day number times the length of a day, plus nine hours.
        // Fixing it makes the row times in the log exact.
        kw::rt::setClockForTests(kw::rt::julianFromYmd(2026, 12, 21) * kw::rt::kMsPerDay + 9 * 3600 * 1000);
        // The lambda keeps the pointer by value. It points to a string literal, so it stays valid
        // after the loop.
        for (const char* name : {"importall", "ven_setup", "publicvals", "venclose"})
            program().registry.addTyped(name, [this, name](kw::rt::ProcedureCall&) { calls.push_back(name); });
        // Errors thrown inside a button's handler arrive here and not in the test body, so they
        // are collected for checking.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        // A test that provokes an error has to empty uiErrors itself before it ends.
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        // The hook and the error handler refer to this fixture, so both are detached before it is
        // destroyed.
        program().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        kw::rt::setClockForTests(0);
        DemoRuntimeTest::TearDown();
    }

    void addressFile(const char* name, const std::string& content)
    {
        kw::rt::writeWholeFile(std::string("data\\QEL\\") + name, content);
    }
    // Registers the transfer program of the demo vendor for a kind.
    void transfer(const char* name, std::function<void(frm_xxftp&)> body)
    {
        // The body is copied into the registered procedure, because it runs long after transfer()
        // has returned. Registering the same name again puts the new body in the old one's place.
        program().registry.addTyped(name, [this, body](kw::rt::ProcedureCall& c) {
            // Counted before the form is checked, so runs tells how often the program was started,
            // even if the body never ran.
            ++runs;
            auto* form = qobject_cast<frm_xxftp*>(kw::rt::toQObject(c.arg(0)));
            ASSERT_NE(form, nullptr);
            body(*form);
        });
    }
    // Opens the form with the flags (FTP session, use FTP, auto-launch, HTTP).
    void session(const char* form, std::vector<bool> flags, kw::rt::FormTestHook::Step step)
    {
        // The step is queued first, since doForm shows the form and the step is run from within
        // it.
        hook.expect("frm_xxftp", std::move(step));
        kw::rt::DoFormOptions o;
        // Flags left off the end are not passed at all, so {true} gives the form a single
        // argument.
        for (bool f : flags)
            o.args.push_back(Value::logical(f));
        program().forms.doForm(form, std::move(o));
    }
    // The grid's rows as "event|file|status|state colour".
    static std::vector<std::string> grid(frm_xxftp& form)
    {
        std::vector<std::string> out;
        auto* g = form.findChild<QTableWidget*>("Grid1");
        for (int r = 0; g && r < g->rowCount(); ++r) {
            // Colour and weight are read from the event cell alone. A finished connection reads
            // "Connected||Connected|black", a failed one ends in "red bold".
            const QColor c = g->item(r, 1)->foreground().color();
            const char* colour = c == QColor(255, 0, 0) ? "red" : c == QColor(0, 0, 255) ? "blue" : "black";
            out.push_back(
                (g->item(r, 1)->text() + "|" + g->item(r, 2)->text() + "|" + g->item(r, 3)->text()).toStdString() +
                "|" + colour + (g->item(r, 1)->font().bold() ? " bold" : ""));
        }
        return out;
    }
    static kw::rt::WorkArea& sessionLog()
    {
        // Opens the table again, because a session may have closed it.
        kw::core::xxopen(kw::core::kSessionLogArea);
        return kw::rt::workAreas().at(kw::core::kSessionLogArea);
    }
    static bool enabled(frm_xxftp& form, const char* name) { return form.findChild<QWidget*>(name)->isEnabled(); }
    static QString box(frm_xxftp& form, const char* name) { return form.findChild<QLineEdit*>(name)->text(); }
    static void click(frm_xxftp& form, const char* name) { kw::rt::clickButton(&form, name); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> calls;
    std::vector<std::string> uiErrors;
    int runs = 0;
};

TEST_F(SessionFormTest, TheAddressFileDecidesTheAddressPassiveModeAndLaunch)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        const char* address;
        bool passive;
        bool launch;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"missing", nullptr, "", false, false, {"Locating YYFTPDIR.INI file||Not Found|red bold"}},
        {"empty line 1", "\r\n1\r\n", "", true, false, {}},
        {"passive", " ftp.example.com \r\n 1 \r\n", "ftp.example.com", true, true, {}},
        {"eleven", "ftp.example.com\r\n11\r\n", "ftp.example.com", false, true, {}},
        {"empty line 2", "ftp.example.com\r\n\r\n", "ftp.example.com", false, true, {}},
        {"one line", "ftp.example.com\r\n", "ftp.example.com", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, and the demo's own file before the first one;
        // otherwise the case without content would still find an address.
        kw::rt::eraseFile("data\\QEL\\YYFTPDIR.INI");
        if (c.content)
            addressFile("YYFTPDIR.INI", c.content);
        session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
            auto& form = static_cast<frm_xxftp&>(f);
            EXPECT_EQ(form.property("PathKWHostRoot").toString().toStdString(), c.address);
            EXPECT_EQ(box(form, "txt_gcKWHostRootDir").toStdString(), c.address);
            EXPECT_EQ(form.findChild<kw::rt::FtpClient*>("oftp")->passive(), c.passive);
            EXPECT_EQ(enabled(form, "cmd_Launch"), c.launch);
            EXPECT_EQ(grid(form), c.rows);
            click(form, "cmd_Cancel");
        });
    }
    // Closing a form that was never launched must not import anything.
    EXPECT_TRUE(calls.empty());
}

TEST_F(SessionFormTest, ATransferIsLoggedRowByRowAndTheInboxImportedOnceAfterwards)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.009", "order");
    transfer("xxftpQEL", [&](frm_xxftp& form) {
        EXPECT_TRUE(form.transferring());
        EXPECT_FALSE(enabled(form, "cmd_Cancel"));
        EXPECT_FALSE(enabled(form, "cmd_Launch"));
        EXPECT_EQ(form.property("PathClientOutbox").toString(), "data\\QEL\\outbox\\");
        // Each call gives a new id. LogEvent adds a row for an id it has not seen and rewrites the
        // row of one it has, so the four calls below end as two rows.
        const QString connect = form.IdString();
        const QString file = form.IdString();
        EXPECT_NE(connect, file);
        EXPECT_TRUE(connect.startsWith("ABC_"));
        form.LogEvent(connect, "Connecting", "", "Connecting", 0);
        // The second row is born 5 seconds after the first. The clock then moves another 5 seconds
        // before both rows are rewritten; if a rewrite renewed the time, the difference checked
        // below would be 0 and not 5000.
        kw::rt::setClockForTests(kw::rt::localNowMs() + 5000);
        form.LogEvent(file, "Sending", "ABC6L01.009", "Sending", 0, "");
        kw::rt::setClockForTests(kw::rt::localNowMs() + 5000);
        form.LogEvent(connect, "Connected", "", "Connected", 1);
        // The number is the state of the row: 0 while under way, 1 when done, -1 when failed,
        // which the grid shows in bold red.
        form.LogEvent(file, "Sending", "ABC6L01.009", "Failed", -1, "550 refused");
        kw::rt::moveFile("data\\QEL\\outbox\\ABC6L01.009", "data\\QEL\\outbox\\archive\\ABC6L01.009");
    });
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        click(form, "cmd_Launch");
        // The click returns after the program has finished, so its results can be checked at once.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(grid(form),
                  (std::vector<std::string>{"Connected||Connected|black", "Sending|ABC6L01.009|Failed|red bold"}));
        EXPECT_TRUE(form.property("lwaslaunched").toBool());
        EXPECT_TRUE(enabled(form, "cmd_Launch"));
        EXPECT_TRUE(enabled(form, "cmd_Cancel"));
        // The tables are closed for the transfer, but the import waits until the form is closed.
        EXPECT_EQ(calls, std::vector<std::string>{"venclose"});
        click(form, "cmd_Cancel");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"venclose", "importall", "ven_setup", "publicvals"}));
    EXPECT_FALSE(program().globals.exists("ftp_sesnid"));

    // Each row kept the time it was born, and the error text.
    kw::rt::WorkArea& log = sessionLog();
    ASSERT_EQ(log.reccount(), 2u);
    log.go(1);
    const int64_t first = log.value("FTP_DATIME").dateTimeMs();
    log.go(2);
    EXPECT_EQ(log.value("FTP_DATIME").dateTimeMs() - first, 5000);
    EXPECT_EQ(log.value("FTP_ERRMSG").text(), "550 refused");
    EXPECT_EQ(log.value("FTP_ACTIVE").number(), -1);
    // Every row, born or rewritten, names the vendor whose head office gets it.
    for (uint32_t r = 1; r <= log.reccount(); ++r) {
        log.go(r);
        EXPECT_EQ(log.value("FTP_V_ID").text(), "QEL") << "row " << r;
    }
}

TEST_F(SessionFormTest, AMissingTransferProgramIsAFailedRowAndNothingIsClosed)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    // The edition ships its program; here it is missing.
    kw::core::programRuntime().registry.remove("xxftpQEL");
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        click(form, "cmd_Launch");
        EXPECT_EQ(grid(form), std::vector<std::string>{"Starting xxftpQEL||Not Found|red bold"});
        // As nothing was launched, Cancel brings no import. Even venclose is not called, so the
        // program is looked up before the tables are closed.
        EXPECT_FALSE(form.property("lwaslaunched").toBool());
        EXPECT_TRUE(enabled(form, "cmd_Launch"));
        click(form, "cmd_Cancel");
    });
    EXPECT_TRUE(calls.empty());
    kw::rt::WorkArea& log = sessionLog();
    ASSERT_EQ(log.reccount(), 1u);
    log.go(1);
    EXPECT_EQ(log.value("FTP_V_ID").text(), "QEL");
}

TEST_F(SessionFormTest, AutoLaunchRunsOncePerFormAndOnlyWithAnAddress)
{
    kw::rt::eraseFile("data\\QEL\\YYFTPDIR.INI"); // the demo's loopback address
    transfer("xxftpQEL", [](frm_xxftp& form) { form.LogEvent(form.IdString(), "Done", "", "Done", 1); });
    // The third flag asks for the launch without a click.
    session("xxftpxxx", {true, false, true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        // Gives a launch that waits in the event queue the chance to run, so the 0 below means
        // something.
        QApplication::processEvents();
        EXPECT_EQ(runs, 0); // no address known yet
        // The prompt opens inside the click further down, so its step has to be queued before
        // that.
        hook.expect("Frm_gipxxx", [](kw::rt::Form& prompt) {
            auto* line = prompt.findChild<QLineEdit*>("txt_ipaddress");
            line->setText("ftp.example.com");
            // Qt does not send textEdited for setText, so the signal is sent by hand to act as
            // typing.
            emit line->textEdited(line->text());
            kw::rt::clickButton(&prompt, "cmd_oc_ok");
        });
        click(form, "cmd_KWHostRootDir");
        // Leaving and re-entering the window must not launch again: a second start would bring
        // runs to 2.
        for (int i = 0; i < 3; ++i) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(&form, &deactivate);
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&form, &activate);
            QApplication::processEvents();
        }
        EXPECT_EQ(runs, 1);
        click(form, "cmd_Cancel");
    });
    EXPECT_EQ(kw::rt::readWholeFile("data\\QEL\\YYFTPDIR.INI"), "ftp.example.com\r\n");
}

TEST_F(SessionFormTest, TheFormCannotGoAwayWhileATransferRuns)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    transfer("xxftpQEL", [&](frm_xxftp& form) {
        // The program enables Close and the user presses it; then the
        // program itself asks to go away, and goes on writing.
        form.findChild<QPushButton*>("cmd_Cancel")->setEnabled(true);
        click(form, "cmd_Cancel");
        // Sent straight to the form, as the window's own close button would do.
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        form.releaseform();
        // All three requests to close are put off while the program runs, and the import has not
        // begun either.
        EXPECT_FALSE(form.isReleased());
        EXPECT_EQ(calls, std::vector<std::string>{"venclose"});
        // Written after the requests to close. The import must come later than this, or it would
        // miss the file.
        kw::rt::writeWholeFile("data\\QEL\\inbox\\PRICES.DBF", "received");
    });
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        click(static_cast<frm_xxftp&>(f), "cmd_Launch");
        // Nobody presses Cancel here: the release that was put off takes effect once the program
        // has returned.
        EXPECT_TRUE(f.isReleased());
    });
    // Three requests to close still lead to one import.
    EXPECT_EQ(calls, (std::vector<std::string>{"venclose", "importall", "ven_setup", "publicvals"}));
}

TEST_F(SessionFormTest, AFailingTransferStillEndsWithTheImportAndAKweloSessionWithout)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    transfer("xxftpQEL",
             [](frm_xxftp&) { throw kw::rt::RuntimeError(kw::rt::err::InvalidArgument, "the host went away"); });
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        click(form, "cmd_Launch");
        // The error reaches the handler once, and the form is usable again afterwards.
        EXPECT_EQ(uiErrors.size(), 1u);
        EXPECT_FALSE(form.transferring());
        EXPECT_TRUE(enabled(form, "cmd_Cancel"));
        // A transfer that broke off may have received files already, so closing the form still
        // runs the import.
        click(form, "cmd_Cancel");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"venclose", "importall", "ven_setup", "publicvals"}));

    calls.clear();
    // Without this TearDown would report the error that was meant to happen.
    uiErrors.clear();
    transfer("xxftpQEL", [](frm_xxftp&) {});
    // With the fifth flag set the tables are still closed for the transfer, but nothing is
    // imported when the form goes.
    session("xxftpxxx", {true, false, false, false, true}, [&](kw::rt::Form& f) {
        click(static_cast<frm_xxftp&>(f), "cmd_Launch");
        click(static_cast<frm_xxftp&>(f), "cmd_Cancel");
    });
    EXPECT_EQ(calls, std::vector<std::string>{"venclose"});
}

TEST_F(SessionFormTest, MissingClientFoldersAreToldAndNothingRuns)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    transfer("xxftpQEL", [](frm_xxftp&) {});
    // The archive lies inside the outbox, so it is removed first.
    kw::rt::removeFolder("data\\QEL\\outbox\\archive");
    kw::rt::removeFolder("data\\QEL\\outbox");
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        // One box for each missing folder and one to sum up, queued in the order they are shown.
        ui_->expectBox(1, "The outbox folder");
        ui_->expectBox(1, "The outbox archive folder");
        ui_->expectBox(1, "missing folders");
        click(form, "cmd_Launch");
        const auto rows = grid(form);
        ASSERT_EQ(rows.size(), 2u);
        // The row shows the path in capitals with forward slashes and a closing slash, and its
        // file column is empty.
        EXPECT_NE(rows[0].find("/DATA/QEL/OUTBOX/||"), std::string::npos) << rows[0];
        EXPECT_NE(rows[1].find("/DATA/QEL/OUTBOX/ARCHIVE/||"), std::string::npos) << rows[1];
        EXPECT_NE(rows[0].find("|Does Not Exist|red bold"), std::string::npos);
        EXPECT_NE(rows[0].find(home_), std::string::npos) << "a full path below the program folder";
        click(form, "cmd_Cancel");
    });
    // The folders are checked before the program is started, and before venclose too.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SessionFormTest, ANewAddressKeepsThePassiveLine)
{
    addressFile("YYFTPDIR.INI", "old.example.com\r\n1\r\n");
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        hook.expect("Frm_gipxxx", [](kw::rt::Form& prompt) {
            auto* line = prompt.findChild<QLineEdit*>("txt_ipaddress");
            EXPECT_EQ(line->text(), "old.example.com");
            // The blanks around the new address are trimmed before it is shown and saved.
            line->setText(" new.example.com ");
            emit line->textEdited(line->text());
            kw::rt::clickButton(&prompt, "cmd_oc_ok");
        });
        click(form, "cmd_KWHostRootDir");
        EXPECT_EQ(grid(form), std::vector<std::string>{"Saving YYFTPDIR.INI||Saved|black"});
        EXPECT_EQ(box(form, "txt_gcKWHostRootDir"), "new.example.com");
        // A cancelled prompt changes nothing.
        hook.expect("Frm_gipxxx", [](kw::rt::Form& prompt) {
            prompt.findChild<QLineEdit*>("txt_ipaddress")->setText("other");
            kw::rt::clickButton(&prompt, "cmd_oc_cancel");
        });
        click(form, "cmd_KWHostRootDir");
        // Still the one row from the first prompt, so cancelling does not save again.
        EXPECT_EQ(grid(form).size(), 1u);
        click(form, "cmd_Cancel");
    });
    EXPECT_EQ(kw::rt::readWholeFile("data\\QEL\\YYFTPDIR.INI"), "new.example.com\r\n1\r\n");
}

TEST_F(SessionFormTest, ALanCopyNeedsTheRepBoxBelowTheRootItSaves)
{
    // Made from the top down, each folder after its parent. The form looks for data\qel\repbox\abc
    // below the chosen root; the last part is the vrepcpu value ABC in lower case.
    kw::rt::makeFolder("HOST");
    kw::rt::makeFolder("HOST\\data");
    kw::rt::makeFolder("HOST\\data\\qel");
    kw::rt::makeFolder("HOST\\data\\qel\\repbox");
    kw::rt::makeFolder("HOST\\data\\qel\\repbox\\abc");
    // A root that exists but has no rep box below it.
    kw::rt::makeFolder("EMPTYHOST");
    const std::string good = kw::rt::platformFromNative(kw::rt::resolveForCreate("HOST")) + "/";
    const std::string bad = kw::rt::platformFromNative(kw::rt::resolveForCreate("EMPTYHOST")) + "/";
    // Without flags the form copies over the network and reads YYNFTDIR.INI, not the file of an
    // FTP session.
    session("xxftpxxx", {}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        EXPECT_EQ(grid(form), std::vector<std::string>{"Locating YYNFTDIR.INI file||Not Found|red bold"});
        ui_->expectDialog(kw::rt::ScriptedUi::Kind::Folder, bad);
        ui_->expectBox(1, "was not found");
        click(form, "cmd_KWHostRootDir");
        // A root without the rep box is reported but not saved, and Launch stays off.
        EXPECT_EQ(grid(form).back(), "Locating Repbox ABC||Not Found|red bold");
        EXPECT_FALSE(enabled(form, "cmd_Launch"));
        ui_->expectDialog(kw::rt::ScriptedUi::Kind::Folder, good);
        click(form, "cmd_KWHostRootDir");
        const auto rows = grid(form);
        // Two rows were there before: the missing address file and the first failed search. The
        // good root adds Found and Saved, which makes 4.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[2], "Locating Repbox ABC||Found|black");
        EXPECT_EQ(rows[3], "Saving YYNFTDIR.INI||Saved|black");
        EXPECT_TRUE(enabled(form, "cmd_Launch"));
        EXPECT_TRUE(form.property("PathKWHostRepboxCPU").toString().endsWith("data\\qel\\repbox\\abc"));
        click(form, "cmd_Cancel");
    });
}

TEST_F(SessionFormTest, AnHttpSessionKeepsTheTablesOpenAndImportsNothing)
{
    // An HTTP session has an address file of its own.
    addressFile("YYHTPDIR.INI", "https://hq.example.com/kw\r\n1\r\n");
    transfer("xxhtpQEL", [](frm_xxftp& form) { form.LogEvent(form.IdString(), "Posted", "", "Done", 1); });
    session("xxhtpxxx", {false, false, false, true}, [&](kw::rt::Form& f) {
        auto& form = static_cast<frm_xxftp&>(f);
        // The child is called oftp in both kinds of session, so the class name is what tells the
        // clients apart.
        EXPECT_EQ(form.findChild<QObject*>("oftp")->metaObject()->className(), std::string("kw::rt::HttpClient"));
        click(form, "cmd_Launch");
        // Stays false although the program ran, so closing the form skips the import; the empty
        // calls list shows that venclose was skipped as well.
        EXPECT_FALSE(form.property("lwaslaunched").toBool());
        click(form, "cmd_Cancel");
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SessionFormTest, TheHostPasswordNeverReachesALogRow)
{
    addressFile("YYFTPDIR.INI", "ftp.example.com\r\n");
    addressFile("YYFTPUSR.INI", "rep17\r\ns3cret!\r\n");
    // Lets other users read the file, so that the last check can show that this right has been
    // taken away.
    QFile::setPermissions(QString::fromStdString(native("data/QEL/YYFTPUSR.INI")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    transfer("xxftpQEL", [](frm_xxftp& form) {
        EXPECT_EQ(form.hostUser(), "rep17");
        EXPECT_EQ(form.hostPassword(), "s3cret!");
        // Puts the login into both the event and the error text, since each is stored in a field
        // of its own.
        form.LogEvent(form.IdString(), "Login rep17:s3cret!", "", "Failed", -1, "530 bad password s3cret!");
    });
    session("xxftpxxx", {true}, [&](kw::rt::Form& f) {
        click(static_cast<frm_xxftp&>(f), "cmd_Launch");
        click(static_cast<frm_xxftp&>(f), "cmd_Cancel");
    });
    kw::rt::WorkArea& log = sessionLog();
    log.go(1);
    EXPECT_EQ(log.value("FTP_EVENT").text().find("s3cret"), std::string::npos);
    EXPECT_EQ(log.value("FTP_ERRMSG").text().find("s3cret"), std::string::npos);
    // The user name is kept out of the event text too.
    EXPECT_EQ(log.value("FTP_EVENT").text().find("rep17"), std::string::npos);
    EXPECT_EQ(QFile::permissions(QString::fromStdString(native("data/QEL/YYFTPUSR.INI"))) & QFile::ReadOther, 0);
}

TEST(SessionProgress, BoxesNeedASizeAReadAndOneSecondForTheRate)
{
    struct Case {
        double bytes, reads, size;
        int64_t elapsedMs;
        const char* percent; // nullptr: nothing changes
        const char* remaining;
        const char* rate;
    };
    // A whole number of days in milliseconds, so each case is just this start plus its elapsed
    // time.
    const int64_t start = 2'461'396LL * 86'400'000;
    // A size of 0, or no read yet, gives no texts at all. 250 of 1000 bytes are 25% with 750 left,
    // and the rate stays empty up to 999 ms. In the last case 1000 of 3000 bytes are cut to 33%,
    // 2000 are left, and 1000 bytes in 2 seconds make a rate of 500.
    const Case cases[] = {
        {500, 1, 0, 5000, nullptr, nullptr, nullptr}, {0, 0, 1000, 5000, nullptr, nullptr, nullptr},
        {250, 1, 1000, 0, "25%", "750", ""},          {250, 1, 1000, 999, "25%", "750", ""},
        {1000, 3, 3000, 2000, "33%", "2000", "500"},
    };
    for (const Case& c : cases) {
        const auto t = kw::comm::progressTexts(c.bytes, c.reads, c.size, start, start + c.elapsedMs);
        // Stops the test on a mismatch, so the texts below are not read from an empty result.
        ASSERT_EQ(t.has_value(), c.percent != nullptr);
        if (!t)
            continue;
        EXPECT_EQ(t->percent, c.percent);
        EXPECT_EQ(t->remaining, c.remaining);
        EXPECT_EQ(t->rate, c.rate);
    }
}

} // namespace
} // namespace kw::test
