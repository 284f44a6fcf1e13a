// The vendor loop: a vendor switch runs another pass for the new vendor;
// the frame's close box runs the shutdown handler.
#include "core/startup/splash.h"
#include "core/startup/startup_tables.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "startup_fixture.h"

#include <QTimer>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

kw::rt::Form* mainScreen() { return qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr"))); }


TEST_F(StartupTest, VendorSwitchRunsAPassForTheNewVendor)
{
    {
        // A second vendor with data, a copy of the demo vendor under "QEB".
        auto t = kw::rt::TableFile::open(native("CONTROL/xxvendor.dbf"), kw::rt::OpenMode::Exclusive);
        t->go(1);
        std::vector<Value> row;
        for (int i = 0; i < t->fieldCount(); ++i)
            row.push_back(t->value(i));
        t->appendBlank();
        for (int i = 0; i < t->fieldCount(); ++i)
            t->setValue(i, row[static_cast<size_t>(i)]);
        t->setValue(t->fieldIndex("V_ID"), Value::character("QEB"));
        t->setValue(t->fieldIndex("VTB_ID"), Value::character("QEB"));
        t->setValue(t->fieldIndex("VNAMEL"), Value::character("Second Vendor"));
        t->setValue(t->fieldIndex("VACTIVE"), Value::logical(false));
        t->flush();
        t->close();
        // Its data is a copy of the demo vendor's; its edition brings its
        // own initial values.
        std::filesystem::copy(native("data/QEL"), native("data/QEB"), std::filesystem::copy_options::recursive);
        kw::core::addProgram("xxiniQEB", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    }
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");

    std::vector<std::string> titles;
    size_t statusesAtSwitch = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        kw::rt::Form* screen = mainScreen();
        if (!screen || !screen->isVisible() || screen->isReleased())
            return;
        titles.push_back(frame_->windowTitle().toStdString());
        if (titles.size() == 1) {
            // What a vendor switch does: mark the new vendor, release the screen.
            kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
            ven.replace("vactive", Value::logical(false));
            ven.go(2);
            ven.replace("vactive", Value::logical(true));
            statusesAtSwitch = ui_->statusHistory().size();
            screen->Release();
        } else {
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        }
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");

    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Kwanta.QEL Z1CR {DM1} - Quality Embroidered Linens");
    EXPECT_EQ(titles[1], "Kwanta.QEB Z1CR {DM1} - Second Vendor");
    EXPECT_EQ(kw::core::globalText("avc_path"), "data\\QEB");
    EXPECT_EQ(kw::core::globalText("gcvenid"), "QEL"); // set once at start
    // No start-up captions once the splash is gone.
    for (size_t i = statusesAtSwitch; i < ui_->statusHistory().size(); ++i)
        EXPECT_NE(ui_->statusHistory()[i], "Setting Up Kwanta Environment...");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, CloseBoxRunsTheShutdownHandler)
{
    struct Case {
        const char* name;
        int answer;
        bool systemShutdown; // the session ends instead of the close box being used
    };
    // Yes, or a question that timed out while the system goes down, ends the
    // program without a backup.
    for (const Case c :
         {Case{"yes", Yes, false}, Case{"timed out as the system goes down", kw::rt::answer::TimedOut, true}}) {
        SCOPED_TRACE(c.name);
        kw::core::releaseSingleInstance();
        ui_->expectBox(c.answer, "Close Kwanta now?");
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            kw::rt::Form* screen = mainScreen();
            if (!screen || !screen->isVisible() || screen->isReleased())
                return;
            if (c.systemShutdown)
                kw::core::runShutdownHandler(true);
            else
                frame_->close();
        });
        poll.start();
        kw::core::callProcedure("xxkwanta");
        poll.stop();
        EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
        EXPECT_FALSE(kw::core::shutdownHandlerInstalled());
        EXPECT_TRUE(kw::rt::workAreas().openAreas().empty() || !kw::rt::workAreas().used(8));
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
}

TEST_F(StartupTest, CloseBoxQuestionThatTimedOutKeepsTheProgramRunning)
{
    // Someone closed the frame and walked away: nothing is closed for them.
    ui_->expectBox(kw::rt::answer::TimedOut, "Close Kwanta now?");
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    int seen = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        kw::rt::Form* screen = mainScreen();
        if (!screen || !screen->isVisible() || screen->isReleased())
            return;
        if (++seen == 1) {
            frame_->close();
            EXPECT_TRUE(kw::core::globalFlag("do_vendor"));
            EXPECT_TRUE(kw::core::shutdownHandlerInstalled());
        } else {
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        }
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, ShutdownAnsweredNoKeepsTheProgramRunning)
{
    ui_->expectBox(kw::rt::answer::No, "Close Kwanta now?");
    ui_->expectBox(Yes, "Do you want to exit Kwanta now?");
    int seen = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        kw::rt::Form* screen = mainScreen();
        if (!screen || !screen->isVisible() || screen->isReleased())
            return;
        if (++seen == 1) {
            frame_->close();
            EXPECT_TRUE(kw::core::globalFlag("do_vendor"));
            EXPECT_TRUE(kw::core::shutdownHandlerInstalled());
        } else {
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        }
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test
