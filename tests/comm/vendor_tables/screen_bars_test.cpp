// The menu bar saved around a modal screen, and the edition's toolbar or the
// exit toolbar.
#include "classes/app_toolbars/tbr_exit.h"
#include "classes/classes_register.h"
#include "comm/vendor_tables/screen_bars.h"
#include "core/startup/startup_tables.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "support/comm_program_fixture.h"

#include <QToolBar>
#include <QWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks how the system menu is pushed and cleared, and which toolbar takes over from the main
// one, against a screen made of plain widgets. The fixture publishes screen_ as go_scr with
// mainToolbar_ in its _otoolbar property, so the tests can watch that toolbar being disabled. The
// menus sit in one shared object, so the first test empties it before and after.
class ScreenBars : public CommProgramTest {
protected:
    void SetUp() override
    {
        CommProgramTest::SetUp();
        // QWidget declares no such property, so Qt keeps it as a dynamic one on screen_; the
        // fixture still owns the toolbar.
        screen_.setProperty("_otoolbar", QVariant::fromValue<QObject*>(&mainToolbar_));
        kw::core::setPublic("go_scr", kw::rt::objectValue(&screen_));
        kw::core::openArea(1);
    }

    QWidget screen_;
    QWidget mainToolbar_;
};

TEST_F(ScreenBars, PushedMenuBarAndDisabledToolbar)
{
    kw::rt::menus().clearMenu();
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "pFile", "File");

    kw::comm::pushmnuclr(false);
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), 1u);
    EXPECT_FALSE(mainToolbar_.isEnabled());
    // The second push saves the one pad again and then clears the bar, so the first pop brings the
    // pad back and the second takes off the push made with false.
    kw::comm::pushmnuclr(true);
    EXPECT_TRUE(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.empty());
    ASSERT_TRUE(kw::rt::menus().popMenu());
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), 1u);
    ASSERT_TRUE(kw::rt::menus().popMenu());
    kw::rt::menus().clearMenu();
}

TEST_F(ScreenBars, TheEditionsToolbarProgramComesFirst)
{
    kw::core::addProgram("xxpatQEL", [](kw::rt::ProcedureCall&) { return Value::character("edition toolbar"); });
    EXPECT_EQ(kw::comm::pab_tbr().text(), "edition toolbar");
    EXPECT_TRUE(mainToolbar_.isHidden());
}

TEST_F(ScreenBars, OtherwiseTheExitToolbarIsDockedAtTheTop)
{
    // The base layer's exit toolbar, by name, as the program registers it.
    kw::core::ProgramRuntime& program = kw::core::programRuntime();
    kw::classes::registerClasses(program.registry, program.forms);
    const Value bar = kw::comm::pab_tbr();
    auto* made = qobject_cast<kw::classes::tbr_exit*>(kw::rt::toQObject(bar));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->findChild<QObject*>("Cmd_exit"), nullptr);
    EXPECT_EQ(made->parentWidget(), frame_.get());
    EXPECT_EQ(frame_->toolBarArea(made), Qt::TopToolBarArea);
    // isHidden looks at the toolbar's own state, so the check holds even if the frame itself is
    // not on screen.
    EXPECT_FALSE(made->isHidden());
    EXPECT_TRUE(mainToolbar_.isHidden());
}

TEST_F(ScreenBars, AnExitToolbarThatIsNoToolbarIsAnError)
{
    // A valid object of the wrong type, so the error comes from the type and not from a null
    // result.
    QWidget notABar;
    kw::core::addProcedure("tbr_exit", [&](kw::rt::ProcedureCall&) { return kw::rt::objectValue(&notABar); });
    EXPECT_EQ(errorOf([] { kw::comm::pab_tbr(); }), kw::rt::err::DataTypeMismatch);
}

} // namespace
} // namespace kw::test
