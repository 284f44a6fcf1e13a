// A form's events in the platform's order, refusals of Load, Init and
// QueryUnload, controls made at run time, timers and the painting lock.
#include "runtime/ui/form.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_timer.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kw::rt::Value;
using Log = std::vector<std::string>;

// Edit that logs its Init and Refresh, to show when the form calls its controls relative to its
// own events.
class LoggedEdit : public QLineEdit, public kw::rt::FormControl {
public:
    LoggedEdit(QWidget* parent, const char* name, Log& log) : QLineEdit(parent), log_(log) { setObjectName(name); }
    void onInit() override { log_.push_back(objectName().toStdString() + ".Init"); }
    void onRefresh() override { log_.push_back(objectName().toStdString() + ".Refresh"); }

private:
    Log& log_;
};

// Container that logs Init only, which is why the expected logs hold no Refresh line for cnt_box.
// Its child edit shows the order between a container and its contents.
class LoggedContainer : public QWidget, public kw::rt::FormControl {
public:
    LoggedContainer(QWidget* parent, Log& log) : QWidget(parent), log_(log) { setObjectName("cnt_box"); }
    void onInit() override { log_.push_back("cnt_box.Init"); }

private:
    Log& log_;
};

// Modeless form that logs its events in the order they arrive. The refuse flags turn the answers
// of Load, Init and QueryUnload to false; they must be set before the event in question runs.
class LoggedForm : public kw::rt::Form {
public:
    explicit LoggedForm(Log& log) : log_(log) { setModal(false); }
    bool refuseLoad = false;
    bool refuseInit = false;
    bool refuseUnload = false;

protected:
    bool onLoad() override
    {
        // The number of child widgets proves that Load runs before createControls: "Load 0" means
        // none exist yet.
        log_.push_back("Load " + std::to_string(findChildren<QWidget*>().size()));
        return !refuseLoad;
    }
    void createControls() override
    {
        auto* box = new LoggedContainer(this, log_);
        new LoggedEdit(box, "Txt_inner", log_);
        new LoggedEdit(this, "Txt_a", log_);
    }
    bool onInit(std::vector<Value>& args) override
    {
        // Arguments are appended to the line: "a" and "b" give "Init a b", no arguments give just
        // "Init".
        std::string line = "Init";
        for (const Value& a : args)
            line += " " + a.text();
        log_.push_back(line);
        return !refuseInit;
    }
    void onActivate() override { log_.push_back("Activate"); }
    void onRefresh() override { log_.push_back("Refresh"); }
    void onGotFocus() override { log_.push_back("GotFocus"); }
    bool onQueryUnload() override
    {
        log_.push_back("QueryUnload");
        return !refuseUnload;
    }
    void onRelease() override { log_.push_back("Release"); }
    void onDestroy() override { log_.push_back("Destroy"); }
    Value onUnload() override
    {
        log_.push_back("Unload");
        return Value::character("unloaded");
    }

private:
    Log& log_;
};

// Runs the deletions queued by deleteLater, for all objects, without an event loop. Until then a
// released form still exists.
void dropReleased() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct FormLifecycle : ::testing::Test {
    kw::rt::MapFormGlobals globals;
    kw::rt::FormRunner runner{globals};
    Log log;
    LoggedForm* last = nullptr;

    void SetUp() override
    {
        // The factory keeps the new form in `last`, a raw pointer that dangles once the form is
        // deleted; tests that look at the form after that use a QPointer or an object reference.
        runner.registerForm("frm_logged", [this] { return last = new LoggedForm(log); });
    }
    void TearDown() override
    {
        // The check covers tests that never open frm_logged. Where the test has already dropped
        // the form, this counts on toQObject giving null for the dead reference, and deleting null
        // does nothing.
        if (globals.has("frm_logged"))
            delete kw::rt::toQObject(globals.get("frm_logged"));
    }
};

TEST_F(FormLifecycle, EventsRunInThePlatformsOrder)
{
    kw::rt::DoFormOptions o;
    o.args = {Value::character("a"), Value::character("b")};
    o.toVar = "lcDone";
    EXPECT_FALSE(runner.doForm("FRM_LOGGED", o).logical()); // modeless: returns at once
    ASSERT_NE(last, nullptr);
    // The form takes the name as the caller spelled it, not as it was registered.
    EXPECT_EQ(last->objectName(), "FRM_LOGGED");
    EXPECT_TRUE(last->isVisible());
    QCoreApplication::processEvents(); // a window activation from the platform adds nothing
    // Controls get Init before the form does, and Txt_inner before the container around it.
    // Refresh goes the other way, form first and then the controls.
    const Log opened = {"Load 0",   "Txt_inner.Init", "cnt_box.Init",      "Txt_a.Init",    "Init a b",
                        "Activate", "Refresh",        "Txt_inner.Refresh", "Txt_a.Refresh", "GotFocus"};
    EXPECT_EQ(log, opened);

    log.clear();
    last->Release();
    last->Release(); // once only
    // Release does not ask QueryUnload; only close() does, as QueryUnloadMayKeepTheFormOpen shows.
    EXPECT_EQ(log, (Log{"Release", "Destroy", "Unload"}));
    // The value returned by onUnload lands in the variable named by toVar, found here in another
    // case.
    EXPECT_EQ(globals.get("lcdone").text(), "unloaded");
    EXPECT_FALSE(last->isVisible());
    // The form is held under its own name until it is gone.
    EXPECT_TRUE(globals.get("frm_logged").objectRef()->alive());
    dropReleased();
    EXPECT_FALSE(globals.get("frm_logged").objectRef()->alive());
}

TEST_F(FormLifecycle, RefusedLoadOrInitOpensNothing)
{
    struct Case {
        bool load;
        bool init;
        Log expected;
    } cases[] = {
        {true, false, {"Load 0"}},
        {false, true, {"Load 0", "Txt_inner.Init", "cnt_box.Init", "Txt_a.Init", "Init"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The factory holds `c` by reference and is good for this pass only; registering the same
        // name in the second pass has to replace it.
        runner.registerForm("frm_refusing", [&] {
            auto* f = new LoggedForm(log);
            f->refuseLoad = c.load;
            f->refuseInit = c.init;
            return f;
        });
        EXPECT_FALSE(runner.doForm("frm_refusing").logical());
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(globals.get("frm_refusing").objectRef()->alive()); // deleted at once
    }
}

TEST_F(FormLifecycle, QueryUnloadMayKeepTheFormOpen)
{
    runner.doForm("frm_logged");
    // Turns null when the form is deleted, which the last check of this test reads; `last` could
    // not tell.
    QPointer<LoggedForm> form = last;
    form->refuseUnload = true;
    log.clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(log, (Log{"QueryUnload"}));
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(form->isVisible());

    form->refuseUnload = false;
    log.clear();
    EXPECT_TRUE(form->close());
    // Closing logs QueryUnload where Release() logs Release; Destroy and Unload follow in both.
    EXPECT_EQ(log, (Log{"QueryUnload", "Destroy", "Unload"}));
    EXPECT_TRUE(form->isReleased());
    dropReleased();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormLifecycle, ControlsMadeAtRunTimeAndARenamedFormAreReachable)
{
    runner.doForm("frm_logged");
    QSignalSpy released(last, &kw::rt::Form::formReleased);
    const Value held = globals.get("frm_logged");
    // Taken before the renaming below, so it shows that a reference follows the object and not its
    // name.
    auto ref = held.objectRef();

    auto* added = new QPushButton(last);
    added->setObjectName("Cmd_added");
    // The button was added after the form opened, so the path has to be resolved against the
    // children present now, ignoring case.
    kw::rt::setObjectPropertyByPath(last, "cmd_added.Text", Value::character("Go"));
    EXPECT_EQ(added->text(), "Go");

    // The tagger renames itself while open and takes its name back after.
    ref->setProperty("Name", Value::character("frm_tagger2"));
    EXPECT_EQ(last->objectName(), "frm_tagger2");
    EXPECT_EQ(ref->property("name").text(), "frm_tagger2");
    ref->setProperty("Name", Value::character("Frm_tagger"));

    std::vector<Value> none;
    ref->call("release", none); // the language releases it by name
    EXPECT_EQ(released.count(), 1);
    dropReleased();
    EXPECT_FALSE(ref->alive());
}

TEST(FormTimers, ATimerIsAChildReachedByNameAndIntervalZeroNeverRuns)
{
    kw::rt::Form form;
    int ticks = 0;
    auto* timer = new kw::rt::FormTimer(&form, "tmrSearch");
    timer->onTimer([&] { ++ticks; });
    EXPECT_EQ(kw::rt::resolveObjectPath(&form, "TMRSEARCH"), timer);

    kw::rt::setObjectPropertyByPath(&form, "tmrsearch.Enabled", Value::logical(true));
    EXPECT_TRUE(timer->enabled());
    // A plain QTimer with interval 0 would fire whenever the event loop is idle; here 0 means
    // stopped, even when enabled.
    EXPECT_FALSE(timer->isActive()); // interval 0
    kw::rt::setObjectPropertyByPath(&form, "tmrsearch.interval", Value::integer(0));
    EXPECT_FALSE(timer->isActive());

    kw::rt::setObjectPropertyByPath(&form, "tmrSearch.Interval", Value::integer(5));
    // Enabled was already true, so giving an interval above 0 is enough to start it.
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    EXPECT_EQ(kw::rt::objectPropertyByPath(&form, "tmrSearch.Interval").integerValue(), 5);

    kw::rt::setObjectPropertyByPath(&form, "tmrSearch.Enabled", Value::logical(false));
    EXPECT_FALSE(timer->isActive());
}

TEST(FormPaintLock, NestedLocksUnlockOnceAndAlways)
{
    QWidget w;
    {
        kw::rt::PaintLock outer(&w);
        EXPECT_FALSE(w.updatesEnabled());
        {
            kw::rt::PaintLock inner(&w);
            // Locks on one widget are counted: two are held here, and painting resumes only when
            // the count is back to 0.
            EXPECT_EQ(kw::rt::PaintLock::depth(&w), 2);
        }
        EXPECT_FALSE(w.updatesEnabled()); // the outer one still holds it
    }
    EXPECT_TRUE(w.updatesEnabled());
    EXPECT_EQ(kw::rt::PaintLock::depth(&w), 0);

    try {
        // Stack unwinding destroys the lock, so an exception cannot leave the window without
        // painting.
        kw::rt::PaintLock lock(&w);
        throw std::runtime_error("refresh failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(w.updatesEnabled());

    // A window its caller left locked stays locked.
    w.setUpdatesEnabled(false);
    {
        // The lock restores the state it found, here false, instead of simply switching updates
        // on.
        kw::rt::PaintLock lock(&w);
    }
    EXPECT_FALSE(w.updatesEnabled());

    // A widget gone while locked leaves nothing behind.
    auto* gone = new QWidget;
    {
        kw::rt::PaintLock lock(gone);
        // The lock's destructor runs after this, at the closing brace, and must cope with a widget
        // that no longer exists.
        delete gone;
    }
    EXPECT_EQ(kw::rt::PaintLock::depth(gone), 0);
}

TEST(FormPaintLock, LockScreenIsAFormProperty)
{
    kw::rt::Form form;
    // The property drives the widget's updates switch and reads back as a logical; its name is
    // matched without regard to case.
    kw::rt::setObjectProperty(&form, "lockscreen", Value::logical(true));
    EXPECT_FALSE(form.updatesEnabled());
    EXPECT_TRUE(kw::rt::objectProperty(&form, "LockScreen").logical());
    kw::rt::setObjectProperty(&form, "LockScreen", Value::logical(false));
    EXPECT_TRUE(form.updatesEnabled());
}

} // namespace
