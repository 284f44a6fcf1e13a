// The Exit command and the shutdown handler on a main screen of their own:
// what a yes, a no, a question that timed out and the edition's hook do.
#include "comm/vendor_tables/exit_shutdown.h"
#include "core/startup/loop_state.h"
#include "core/startup/startup_tables.h"
#include "core/tables/backup_block.h"
#include "core/tables/table_open.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "support/comm_program_fixture.h"

#include <QPointer>

#include <iostream>
#include <sstream>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::TimedOut;
using kw::rt::answer::Yes;

// Counts its refreshes and can be told to fail while it is being destroyed, which the shutdown
// must survive.
class Screen : public kw::rt::Form {
public:
    int refreshed = 0;
    bool failOnDestroy = false;

protected:
    void onRefresh() override { ++refreshed; }
    void onDestroy() override
    {
        if (failOnDestroy)
            throw kw::rt::RuntimeError(kw::rt::err::FileNotFound, "Screen program is gone.");
    }
};

// Sets up a running session: tables open, a main screen, the vendor loop's flag on and the
// shutdown handler installed. left() and stayed() then tell which way a command went.
class LeavingTest : public CommProgramTest {
protected:
    void SetUp() override
    {
        CommProgramTest::SetUp();
        kw::core::openArea(1);
        // Area 8 serves as the sample table by which stayed() tells that nothing was closed.
        kw::core::xxopen(8);
        // Held through a QPointer, which turns null by itself if the code under test deletes the
        // screen.
        screen_ = new Screen;
        screen_->setObjectName("xxscrQEL");
        // go_scr must name the current screen, so it is set again whenever a test replaces the
        // screen.
        kw::core::setPublic("go_scr", kw::rt::objectValue(screen_));
        kw::core::setPublic("do_vendor", Value::logical(true));
        // Off by default, because developer mode skips the questions these tests answer.
        kw::core::setPublic("zz_kwl_dev", Value::logical(false));
        kw::core::setShutdownHandler(true);
        // Takes the place of the backup and counts how often it was asked for.
        kw::core::addProcedure("backup_scn", [this](kw::rt::ProcedureCall&) {
            ++backups_;
            return Value::logical(true);
        });
    }
    void TearDown() override
    {
        // Harmless if the screen is gone already, since deleting a null pointer does nothing.
        delete screen_.data();
        CommProgramTest::TearDown();
    }
    // Leaving means that the loop flag is off, the handler is uninstalled and the screen is
    // released or deleted. The tables are left out because Exit keeps them open while a shutdown
    // closes them.
    bool left() const
    {
        return !kw::core::globalFlag("do_vendor") && !kw::core::shutdownHandlerInstalled() &&
               (!screen_ || screen_->isReleased());
    }
    // Stricter than the opposite of left(): every part must be untouched, and the table in area 8
    // must still be open.
    bool stayed() const
    {
        return kw::core::globalFlag("do_vendor") && kw::core::shutdownHandlerInstalled() && screen_ &&
               !screen_->isReleased() && areas().used(8);
    }

    QPointer<Screen> screen_;
    int backups_ = 0;
};

TEST_F(LeavingTest, ExitAnsweredNoLeavesEverythingAsItWas)
{
    ui_->expectBox(No, "Do you want to exit Kwanta now?");
    kw::comm::exitkwanta();
    EXPECT_TRUE(stayed());
    // After a no the screen is refreshed exactly once.
    EXPECT_EQ(screen_->refreshed, 1);
    EXPECT_EQ(backups_, 0);
    EXPECT_EQ(ui_->statusHistory().front(), "Exiting Kwanta for QEL...");
}

TEST_F(LeavingTest, ExitAnsweredYesEndsTheLoopAndBacksUp)
{
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    kw::comm::exitkwanta();
    EXPECT_TRUE(left());
    EXPECT_EQ(backups_, 1);
    EXPECT_TRUE(areas().used(8)) << "the tables are the vendor loop's to close";
}

TEST_F(LeavingTest, ExitInDeveloperModeAsksNothingAndMakesNoBackup)
{
    kw::core::setPublic("zz_kwl_dev", Value::logical(true));
    kw::comm::exitkwanta();
    EXPECT_TRUE(left());
    EXPECT_EQ(backups_, 0);
}

TEST_F(LeavingTest, ExitMakesNoBackupWhileBackupsAreBlocked)
{
    // The block alone keeps the backup away; the question is still asked and a yes still leaves.
    kw::core::blockAutomaticBackups();
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    kw::comm::exitkwanta();
    EXPECT_TRUE(left());
    EXPECT_EQ(backups_, 0);
}

TEST_F(LeavingTest, ShutdownAnswers)
{
    struct Case {
        const char* name;
        bool systemShutdown;
        int answer;
        bool closes;
    };
    // Yes closes and no stays, whoever asked. Only the time-out depends on the first flag: it
    // closes when the system goes down, but keeps the program open at the close box.
    const Case cases[] = {
        {"yes at the close box", false, Yes, true},
        {"yes as the system goes down", true, Yes, true},
        {"timed out as the system goes down", true, TimedOut, true},
        {"timed out at the close box", false, TimedOut, false},
        {"no at the close box", false, No, false},
        {"no as the system goes down", true, No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and a case that closes leaves the tables shut, the flag off
        // and the handler gone, so all of it is put back before each case.
        kw::core::xxopen(8);
        kw::core::setPublic("do_vendor", Value::logical(true));
        kw::core::setShutdownHandler(true);
        // A closed screen is released but still exists as an object, so it is deleted here before
        // a new one takes its place.
        if (screen_->isReleased()) {
            delete screen_.data();
            screen_ = new Screen;
            kw::core::setPublic("go_scr", kw::rt::objectValue(screen_));
        }
        ui_->expectBox(c.answer, "Close Kwanta now?");
        kw::comm::onshutdown(c.systemShutdown);
        if (c.closes) {
            EXPECT_TRUE(left());
            EXPECT_TRUE(areas().openAreas().empty());
            // A completed shutdown must leave no error command set.
            EXPECT_TRUE(kw::core::programRuntime().interpreter.errorCommand().empty());
        } else {
            EXPECT_TRUE(stayed());
        }
        EXPECT_EQ(backups_, 0) << "a shutdown makes no backup";
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
}

TEST_F(LeavingTest, ShutdownInDeveloperModeAsksNothing)
{
    kw::core::setPublic("zz_kwl_dev", Value::logical(true));
    kw::comm::onshutdown(false);
    EXPECT_TRUE(left());
    EXPECT_TRUE(areas().openAreas().empty());
}

TEST_F(LeavingTest, TheEditionsShutdownHookDecidesAlone)
{
    int hooked = 0;
    // Answers the lookup for "shutdown" with the name of a procedure and its library, which is how
    // the edition's hook is found.
    kw::core::addProcedure("ven_lib", [](kw::rt::ProcedureCall& c) {
        return Value::character(c.arg(0).text() == "shutdown" ? "shutdown in xx_qel" : "");
    });
    kw::core::addProcedure("shutdown", [&](kw::rt::ProcedureCall&) {
        ++hooked;
        return Value::logical(true);
    });
    // No box is expected although the system is going down: the hook runs once, and the usual
    // question and closing are both left out.
    kw::comm::onshutdown(true);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(stayed()) << "no question, nothing closed";
}

TEST_F(LeavingTest, ShutdownErrorsAreWrittenDownNotShownAndTheRestGoesOn)
{
    // A second open form beside the main screen, to show that the failure of one does not keep the
    // other from being released.
    auto* other = new Screen;
    other->setObjectName("xxp09xxx");
    QPointer<Screen> otherAlive(other);
    screen_->failOnDestroy = true;
    ui_->expectBox(Yes, "Close Kwanta now?");
    std::ostringstream written;
    // Standard error goes into a string for the length of the call. The old buffer must be put
    // back before the string stream goes out of scope, or std::cerr would keep a dangling pointer.
    std::streambuf* was = std::cerr.rdbuf(written.rdbuf());
    kw::comm::onshutdown(false);
    std::cerr.rdbuf(was);
    EXPECT_NE(written.str().find("Screen program is gone."), std::string::npos) << written.str();
    EXPECT_TRUE(areas().openAreas().empty());
    // Fatal, because the raw pointer may be used below only while the form still exists.
    ASSERT_TRUE(otherAlive);
    EXPECT_TRUE(other->isReleased());
    EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    // The shutdown released the form without deleting it, so that is left to the test; TearDown
    // does the same for the main screen.
    delete other;
}

TEST_F(LeavingTest, TheStartUpRunsTheHandlerOnlyWhileItIsInstalled)
{
    kw::core::setShutdownHandler(false);
    kw::core::runShutdownHandler(true);
    EXPECT_TRUE(kw::core::globalFlag("do_vendor")) << "not installed: nothing asked, nothing closed";
    kw::core::setShutdownHandler(true);
    // A time-out closes only when the system goes down, so leaving here also proves that the true
    // was passed on to the handler.
    ui_->expectBox(TimedOut, "Close Kwanta now?");
    kw::core::runShutdownHandler(true);
    EXPECT_TRUE(left());
}

} // namespace
} // namespace kw::test
