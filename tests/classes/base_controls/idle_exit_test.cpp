// The idle exit: when it asks, what only No keeps, and how the exit closes
// what is open - boxes by their cancelling answer, screens by their cancel
// path, the order saved the usual way - and stops when the save fails.
#include "classes/base_controls/idle_exit.h"
#include "classes/base_controls/idletimer.h"
#include "classes/base_form/outcome_buttons.h"
#include "controls_fixture.h"
#include "core/startup/loop_state.h"
#include "core/startup/title.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace kw::test {
namespace {

using kw::rt::Value;

// A screen with the standard Cancel button.
class Screen : public kw::rt::Form {
    Q_OBJECT
    Q_PROPERTY(bool lwaslaunched MEMBER launched)
    Q_PROPERTY(bool FromKwelo MEMBER fromKwelo)

public:
    explicit Screen(const char* name)
    {
        setObjectName(name);
        setModal(false);
        // The form is the button's parent and deletes it, so no pointer is kept.
        new kw::classes::cmd_oc_cancel(this);
    }
    bool launched = false;
    bool fromKwelo = false;
    bool cancelled = false;
};

// A screen with a cancel_ of its own.
class OwnCancel : public Screen {
    Q_OBJECT

public:
    using Screen::Screen;
    // Invokable, so that it can be called by name through Qt's meta-object without the caller
    // knowing this class.
    Q_INVOKABLE void cancel_()
    {
        cancelled = true;
        Release();
    }
};

// The size-run screen: its pending edit committed on request.
class SizeRun : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void commitedit() { ++commits; }
    int commits = 0;
};

class IdleExit : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        set("do_vendor", Value::logical(true));
        set("oc", num(1));
        // Calls of these three are noted in `calls` with their arguments, in the form "itemtsave
        // .T. .T. .T.".
        record("importall");
        record("itemtsave");
        record("itemtstrip");
        // Installed here so that a test can tell a finished exit, which removes it, from one that
        // stopped and left it in place.
        kw::core::setShutdownHandler(true);
    }
    void TearDown() override
    {
        // The frame a test sets is a local of that test and is already gone by now, so the pointer
        // to it is cleared before anything else is torn down.
        kw::core::setDesktopFrame(nullptr);
        // A QPointer turns null once its screen is deleted, and deleting null does nothing, so a
        // screen that is already gone is not deleted twice.
        for (QPointer<Screen>& s : screens)
            delete s.data();
        ControlsTest::TearDown();
    }
    Screen* open(const char* name, bool ownCancel = false)
    {
        Screen* s = ownCancel ? new OwnCancel(name) : new Screen(name);
        std::vector<Value> none;
        s->create(none);
        s->Show();
        screens.emplace_back(s);
        return s;
    }
    // The text names 30 seconds however long the program has been idle; the tests expect it at 31,
    // 45 and 60 seconds alike.
    void expectQuestion(int answer) { ui_->expectBox(answer, "You have been idle for 30 seconds. Exit Kwanta now?"); }
    std::vector<QPointer<Screen>> screens;
};

TEST_F(IdleExit, ThirtySecondsOrAnAnswerNoKeepTheProgramRunning)
{
    Screen* s = open("frm_xxcust");
    // 30'999 ms brings no question and 31'000 ms does: a part of a second beyond 30 is not enough.
    EXPECT_FALSE(kw::classes::idleTick(30'999));
    EXPECT_TRUE(ui_->shown().empty());
    expectQuestion(kw::rt::answer::No);
    EXPECT_FALSE(kw::classes::idleTick(31'000));
    EXPECT_TRUE(globals().get("do_vendor").logical());
    EXPECT_FALSE(s->isReleased());
    const auto& box = ui_->shown().back();
    EXPECT_EQ(box.title, "Kwanta Idle");
    EXPECT_EQ(box.timeoutMs, 5000);
    EXPECT_EQ(box.boxType, 36);
}

TEST_F(IdleExit, YesOrTheTimeOutClosesEveryScreenByItsCancelPath)
{
    // Running into the time-out counts as Yes. The globals are set again in each pass because the
    // exit before has changed them.
    for (const int answer : {kw::rt::answer::Yes, kw::rt::answer::TimedOut}) {
        SCOPED_TRACE(answer);
        set("do_vendor", Value::logical(true));
        set("oc", num(1));
        // Three kinds of screen are open at once: one with just the Cancel button, which leaves 2
        // in oc, one with its own cancel_, and one that go_scr refers to.
        Screen* plain = open("frm_xxcust");
        Screen* own = open("frm_xxtagger", true);
        Screen* main = open("frm_xxscrqel");
        set("go_scr", kw::rt::objectValue(main));
        expectQuestion(answer);
        EXPECT_TRUE(kw::classes::idleTick(45'000));
        EXPECT_TRUE(plain->isReleased());
        EXPECT_EQ(number("oc"), 2); // its Cancel button
        EXPECT_TRUE(own->cancelled);
        EXPECT_TRUE(main->isReleased());
        EXPECT_FALSE(globals().get("do_vendor").logical());
        EXPECT_FALSE(kw::core::shutdownHandlerInstalled());
        // Works off the pending events of the released screens before the next pass opens others
        // under the same names.
        QApplication::processEvents();
    }
}

TEST_F(IdleExit, AQuestionStillOpenIsAnsweredWithItsCancellingButtonNeverItsDefault)
{
    // Starts without buttons so that the two added below are the only ones, and is opened with
    // show() instead of exec(), which would block the test here.
    QMessageBox question(QMessageBox::Question, "Delete", "Delete the order?", QMessageBox::NoButton);
    QAbstractButton* yes = question.addButton(QMessageBox::Yes);
    QAbstractButton* no = question.addButton(QMessageBox::No);
    // Each button carries the runtime's answer as a property. Yes is made the default as well, so
    // an exit that simply pressed the default would delete the order and fail the check.
    yes->setProperty("answer", kw::rt::answer::Yes);
    no->setProperty("answer", kw::rt::answer::No);
    question.setDefaultButton(static_cast<QPushButton*>(yes));
    question.show();
    kw::classes::idleExit();
    EXPECT_EQ(question.clickedButton(), no);
    EXPECT_FALSE(question.isVisible());
}

TEST_F(IdleExit, TheOpenOrderIsSavedTheUsualWayBeforeTheScreensGo)
{
    // The first order has O_NOTSENT false and the second true. orecno picks the record: 2 leads to
    // itemtsave, 1 to itemtstrip.
    kw::rt::cursorFromRows(kw::rt::workAreas(), 9, "hdr", {field("O_ID", 'C', 10), field("O_NOTSENT", 'L')},
                           {{chars("_ORD000001"), Value::logical(false)}, {chars("_ORD000002"), Value::logical(true)}});
    kw::rt::cursorFromRows(kw::rt::workAreas(), 12, "itt", {field("X_ID", 'C', 10)}, {{chars("a")}});
    // The only row holds "a", so this filter hides it. The exit has to take the filter off, or the
    // order's row would stay out of sight.
    kw::rt::workAreas().at(12).setFilter("x_id = 'b'");
    SizeRun grid;
    set("oSizeRun", kw::rt::objectValue(&grid));
    struct Case {
        int orecno;
        const char* call;
    };
    for (const Case& c : {Case{2, "itemtsave .T. .T. .T."}, Case{1, "itemtstrip"}}) {
        calls.clear();
        set("orecno", num(c.orecno));
        kw::classes::idleExit();
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_EQ(text("o_id"), c.orecno == 2 ? "_ORD000002" : "_ORD000001");
    }
    // One commit for each of the two exits, so an edit still pending in the size run is handed
    // over each time.
    EXPECT_EQ(grid.commits, 2);
    EXPECT_TRUE(kw::rt::workAreas().at(12).filterText().empty());
}

TEST_F(IdleExit, AFailedSaveStopsTheExitAndIsNotSilenced)
{
    kw::rt::cursorFromRows(kw::rt::workAreas(), 9, "hdr", {field("O_ID", 'C', 10), field("O_NOTSENT", 'L')},
                           {{chars("_ORD000002"), Value::logical(true)}});
    // Takes the place of the itemtsave recorded in SetUp and fails with a file-in-use error.
    program().registry.add("itemtsave", [](kw::rt::ProcedureCall&) -> Value {
        throw kw::rt::RuntimeError(kw::rt::err::FileInUse, "File is in use.");
    });
    SizeRun grid;
    set("oSizeRun", kw::rt::objectValue(&grid));
    set("orecno", num(1));
    QMainWindow frame;
    // With a desktop frame set, the test can check that a failed exit does not leave its painting
    // switched off.
    kw::core::setDesktopFrame(&frame);
    Screen* s = open("frm_xxsizerun");
    // The error reaches the caller, and the screen, do_vendor and the shutdown handler stay as
    // they were, so the program can go on running.
    EXPECT_THROW(kw::classes::idleExit(), kw::rt::RuntimeError);
    EXPECT_FALSE(s->isReleased());
    EXPECT_TRUE(globals().get("do_vendor").logical());
    EXPECT_TRUE(kw::core::shutdownHandlerInstalled());
    EXPECT_TRUE(frame.updatesEnabled());
}

TEST_F(IdleExit, ASendReceiveScreenWhoseTransferRanImportsTheInboxFirst)
{
    struct Case {
        bool launched, fromKwelo;
        bool imports;
    };
    // The inbox is imported only when the transfer was launched and the screen did not come from
    // Kwelo.
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        calls.clear();
        Screen* ftp = open("frm_xxftp");
        ftp->launched = c.launched;
        ftp->fromKwelo = c.fromKwelo;
        kw::classes::idleExit();
        EXPECT_EQ(calls, c.imports ? std::vector<std::string>{"importall .F. .F."} : std::vector<std::string>{});
        EXPECT_TRUE(ftp->isReleased());
        // The exit clears the flag once it has imported. This is read before the events are
        // processed, since the released screen may be deleted then.
        if (c.imports) {
            EXPECT_FALSE(ftp->launched);
        }
        QApplication::processEvents();
    }
}

TEST_F(IdleExit, TheTimerTicksOnlyWhenSwitchedOnWithAnInterval)
{
    kw::classes::idletimer timer(nullptr);
    int64_t idle = 10'000;
    // The clock captures `idle` by reference, so assigning to the variable below is enough to
    // change what the timer reads.
    timer.setIdleClock([&] { return idle; });
    EXPECT_FALSE(timer.isActive());
    timer.setEnabled(true);
    EXPECT_FALSE(timer.isActive()); // the class sets no interval
    timer.setTimerInterval(1000);
    EXPECT_TRUE(timer.isActive());
    // Timer() is called directly, so the test need not wait for the interval: 10 seconds idle asks
    // nothing, 60 seconds asks once.
    timer.Timer();
    EXPECT_TRUE(ui_->shown().empty());
    idle = 60'000;
    expectQuestion(kw::rt::answer::No);
    timer.Timer();
    EXPECT_EQ(ui_->shown().size(), 1u);
    EXPECT_TRUE(kw::rt::objectHasProperty(&timer, "Enabled"));
}

} // namespace
} // namespace kw::test

#include "idle_exit_test.moc"
