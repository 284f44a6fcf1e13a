// One whole start-up on the demo installation, offscreen, through the
// scripted Ui: up to the main screen and out again through Exit.
#include "core/startup/splash.h"
#include "core/startup/startup_tables.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "startup_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Runs the whole program through xxkwanta, which returns only once the program has ended. The
// answers to its questions are therefore queued in the scripted Ui beforehand, and in all tests
// but the last a 10 ms timer plays the user from inside the running program. Its slot waits until
// the form in go_scr is visible, notes what will be gone later and clicks Exit. The remaining
// checks follow after the return. The last test needs no timer, because the program stops before a
// main screen exists.
TEST_F(StartupTest, RunsToTheMainScreenAndEndsThroughExit)
{
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");

    bool sawMainScreen = false;
    bool splashGone = false;
    std::string title;
    QImage shot;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        // Until the main screen is made, go_scr holds no form and the cast gives null. The flag
        // keeps later ticks from clicking a second time.
        if (!screen || !screen->isVisible() || sawMainScreen)
            return;
        // Set before the click, since the timer may fire again while the click is still being
        // handled.
        sawMainScreen = true;
        // Both traces of the splash must be gone, the form itself and the global that refers to
        // it.
        splashGone = kw::core::splashForm() == nullptr && kw::core::globalValue("gosplashform").isNull();
        // Title and picture are taken now because the main screen has left the frame by the time
        // xxkwanta returns.
        title = frame_->windowTitle().toStdString();
        shot = frame_->grab().toImage();
        kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
    });
    // Has to run before the call below, which does not come back until Exit has been clicked.
    poll.start();

    kw::core::callProcedure("xxkwanta");

    EXPECT_TRUE(sawMainScreen);
    EXPECT_TRUE(splashGone);
    EXPECT_EQ(title, "Kwanta.QEL Z1CR {DM1} - Quality Embroidered Linens");
    EXPECT_EQ(frame_->centralWidget(), nullptr); // the main screen is gone
    EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
    EXPECT_FALSE(kw::core::shutdownHandlerInstalled());
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(kw::core::globalText("lcmainapplication"), "KWANTA");
    EXPECT_EQ(kw::core::globalText("gcvenid"), "QEL");
    EXPECT_EQ(kw::core::globalText("avc_path"), "data\\QEL");
    // Exit backed the marked tables up.
    EXPECT_TRUE(exists(native("data/QEL/backup/XXCUSTMR.dbf")));
    EXPECT_TRUE(exists(native("CONTROL/backup/xxerrlog.dbf")));
    // The splash showed the start-up captions in order.
    const auto& st = ui_->statusHistory();
    const std::vector<std::string> captions = {
        "Initalizing Kwanta...", "Updating Kwanta...",   "Setting Up Kwanta Environment...",
        "Importing Data...",     "Setting Up Vendor...", "Loading Main Screen..."};
    // Moves on only when the caption awaited next appears, so other status texts in between do no
    // harm. If "Importing Data..." came before "Setting Up Kwanta Environment...", it would be
    // passed over and the count would stop at 3 of 6. The bound keeps the index inside the list
    // once all are found.
    size_t at = 0;
    for (const auto& s : st)
        if (at < captions.size() && s == captions[at])
            ++at;
    EXPECT_EQ(at, captions.size());
    ASSERT_FALSE(shot.isNull());
    const std::string png = outside("startup-main-screen.png");
    EXPECT_TRUE(shot.save(QString::fromStdString(png)));
    // An extra copy is kept only when the variable names a folder; the test does not depend on it.
    if (const char* keep = std::getenv("KW_SCREENSHOT_DIR"))
        shot.save(QString(keep) + "/startup-main-screen.png");
}

TEST_F(StartupTest, TheDemoVendorIsSetUpWhenTheMainScreenShows)
{
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    std::vector<int> openAreas;
    std::string clause, customers, hooks;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        // The clause doubles as the mark that the values were already taken: it is filled on the
        // first visit, and later ticks return here.
        if (!screen || !screen->isVisible() || !clause.empty())
            return;
        // Areas are probed in rising order and only open ones are noted, so a missing area shows
        // up as a gap in the compared list.
        for (int wa : {8, 9, 11, 12, 21})
            if (kw::rt::workAreas().used(wa))
                openAreas.push_back(wa);
        clause = kw::core::globalText("forexp9");
        // find comes first so that a name that was not declared gives "none" and get is not asked
        // for it.
        customers = globals().find("xxclients") && globals().get("xxclients").isArray() ? "list" : "none";
        hooks = globals().find("xxlibprocs") && globals().get("xxlibprocs").isArray() ? "list" : "none";
        kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");
    EXPECT_EQ(openAreas, (std::vector<int>{8, 9, 11, 12, 21}));
    EXPECT_NE(clause.find("empty(nzex)"), std::string::npos); // the common or the edition's condition
    EXPECT_EQ(customers, "list");
    EXPECT_EQ(hooks, "list");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, ExitAnsweredNoKeepsTheMainScreen)
{
    // The expectations are used in order: the first click is answered No, the second Yes.
    ui_->expectBox(kw::rt::answer::No, "Do you want to exit Kwanta now?");
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    int clicks = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        // There is no once-only guard here, because the next tick has to click again after the No.
        if (!screen || !screen->isVisible())
            return;
        ++clicks;
        kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        // The first click has returned with the answer No, so the vendor loop must still be marked
        // as running.
        if (clicks == 1) {
            EXPECT_TRUE(kw::core::globalFlag("do_vendor"));
        }
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, DeveloperModeAsksNothingAtExit)
{
    // This file switches developer mode on, so it must be there before the program starts. No box
    // is queued, and the strict Ui would report a question at exit as a failure.
    put(native("CONTROL/zzkwldev.ini"));
    QTimer poll;
    poll.setInterval(10);
    bool frameShownEarly = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (kw::core::splashForm() && frame_->isVisible())
            frameShownEarly = true;
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        if (screen && screen->isVisible())
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
    });
    poll.start();
    // The fixture sets this pause to 0. At 20 ms, twice the poll interval, the timer gets a turn
    // while the splash is still up and can see the frame behind it.
    kw::core::startupTiming().statusPauseMs = 20;
    kw::core::callProcedure("xxkwanta");
    EXPECT_TRUE(frameShownEarly);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    // Developer mode leaves no values behind.
    EXPECT_FALSE(globals().exists("do_vendor"));
}

TEST_F(StartupTest, ProcedurePathAndTheInboxImport)
{
    // One entry in both libraries, one only in the procedure library.
    auto answer = [](const char* text) { return [text](kw::rt::ProcedureCall&) { return Value::character(text); }; };
    // The entry of xxdd is added first, so the answer "xx" below cannot come from the order in
    // which the entries were added.
    kw::core::programRuntime().registry.addToLibrary("xxdd", "which", answer("xxdd"));
    kw::core::programRuntime().registry.addToLibrary("xx", "which", answer("xx"));
    kw::core::programRuntime().registry.addToLibrary("xxdd", "onlydd", answer("xxdd"));
    std::vector<std::vector<Value>> imports;
    std::string foundDuringImport;
    // Stands in for the import and looks the names up from inside the run, when the program has
    // set its procedure libraries. The captured locals outlive the call, as xxkwanta returns
    // within this test.
    kw::core::addProcedure("importall", [&](kw::rt::ProcedureCall& c) {
        imports.push_back(c.args());
        foundDuringImport = kw::core::callProcedure("which").text() + "/" + kw::core::callProcedure("onlydd").text();
        return Value::logical(true);
    });
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        if (screen && screen->isVisible())
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");

    EXPECT_EQ(kw::core::programRuntime().registry.procedureLibraries(), (std::vector<std::string>{"XX", "XXDD"}));
    EXPECT_EQ(foundDuringImport, "xx/xxdd") << "xx is asked before xxdd";
    // Exactly one import, checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(imports.size(), 1u);
    ASSERT_EQ(imports[0].size(), 2u) << "asked nothing, the vendor tables left open";
    for (const Value& v : imports[0])
        EXPECT_TRUE(v.isLogical() && !v.logical());
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, NoVendorWithDataEndsBeforeTheLoop)
{
    // Without this table the only vendor counts as having no data.
    std::filesystem::remove(native("data/QEL/xxvenlib.dbf"));
    ui_->expectBox(Ok, "There is no Vendor Data on this computer.");
    kw::core::callProcedure("xxkwanta");
    // The flag was not even declared, which shows that the vendor loop did not begin; after a
    // normal exit it is there and false.
    EXPECT_FALSE(globals().exists("do_vendor"));
    EXPECT_EQ(kw::core::splashForm(), nullptr);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test
