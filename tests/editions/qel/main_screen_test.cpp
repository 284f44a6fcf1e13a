// The QEL main screen on the demo installation: after a new order made
// from a product list its activation builds the order's lines once, and
// okay_ decides whether a size run asked for by the header form opens.
#include "editions/qel/main_screen/frm_xxscrqel.h"
#include "mainwindow/main_window/window_settings.h"
#include "runtime/os/files.h"
#include "runtime/ui/object_ref.h"
#include "support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace kw::test {
namespace {

class QelMainScreen : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kw::mainwindow::useWindowSettingsFile(outside("window.ini"));
        set("gcvenid", text("QEL"));
        set("lcmainapplication", text("KWANTA"));
        kw::core::public123(kw::core::kCustomerArea, 1, false);
        kw::core::public123(kw::core::kHeaderArea, 1, false);
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::core::xxopen(kw::core::kHeaderArea);
        kw::rt::writeWholeFile("data\\QEL\\yylangua.ini", "XE\r\n");
        current(0, 0);
        kw::core::addProcedure("scr_ready", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        kw::core::addProcedure("itemtmake", [this](kw::rt::ProcedureCall&) {
            ++built;
            return Value::logical(true);
        });
        kw::core::addProcedure("itt_edit", [this](kw::rt::ProcedureCall&) {
            ++sizeRuns;
            return Value::logical(true);
        });
        screen = new kw::editions::qel::frm_xxscrqel;
        std::vector<Value> none;
        EXPECT_TRUE(screen->create(none));
        set("go_scr", kw::rt::objectValue(screen));
    }
    void TearDown() override
    {
        delete screen.data();
        MainWindowTest::TearDown();
    }
    QPointer<kw::editions::qel::frm_xxscrqel> screen;
    int built = 0;
    int sizeRuns = 0;
};

TEST_F(QelMainScreen, ANewListOrdersLinesAreBuiltOnce)
{
    set("new", flag(true));
    set("oxvln_name", text("SPRING TOPS"));
    screen->Activate();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(kw::core::globalFlag("new"));
    screen->Activate();
    EXPECT_EQ(built, 1) << "a second activation does not rebuild";

    // A new order without a list has no lines to build.
    set("new", flag(true));
    set("oxvln_name", text(""));
    screen->Activate();
    EXPECT_EQ(built, 1);
}

TEST_F(QelMainScreen, OkayWithoutItsFlagWithdrawsTheSizeRunRequest)
{
    screen->setProperty("lGoToSizeRun", true); // Save - Go To Size Run asked for it
    screen->okay_();
    screen->Activate();
    EXPECT_EQ(sizeRuns, 0);
    screen->okay_(true);
    screen->Activate();
    EXPECT_EQ(sizeRuns, 1);
    screen->Activate();
    EXPECT_EQ(sizeRuns, 1) << "served once";
}

} // namespace
} // namespace kw::test
