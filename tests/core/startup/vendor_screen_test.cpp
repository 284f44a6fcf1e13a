// The edition's screens by kind as start-up and the screens run them: a
// form, a screen program, and nothing at all for an edition without one.
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_screen.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(StartupTest, TheAnswerOfVenscreenIsRunOnceAndNothingIsRunForNone)
{
    kw::core::openArea(1);
    EXPECT_EQ(kw::core::venscreen("scr"), "form xxscrQEL");

    // Made outside a vendor pass, the main window meets no current values
    // or tables, and says so; only what the screen lookup runs counts here.
    ui_->setStrict(false);
    kw::rt::DoFormOptions hidden;
    hidden.nameVar = "go_scr";
    hidden.noShow = true;
    EXPECT_TRUE(kw::core::runVenscreen(kw::core::venscreen("scr"), hidden));
    auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), "xxscrQEL");
    EXPECT_FALSE(screen->isVisible());
    screen->Release();

    int ran = 0;
    kw::core::addProgram("xxscrqel", [&](kw::rt::ProcedureCall&) {
        ++ran;
        return Value::logical(true);
    });
    kw::rt::workAreas().at(1).replace("vspr_l_scr", Value::character("qel"));
    EXPECT_EQ(kw::core::venscreen("scr"), "xxscrqel.spr");
    EXPECT_TRUE(kw::core::runVenscreen(kw::core::venscreen("scr")));
    EXPECT_EQ(ran, 1);

    // The sibling program's screen field is empty for QEL.
    EXPECT_EQ(kw::core::venscreen("scr", "S", "d"), "");
    for (const char* none : {"", "   "})
        EXPECT_FALSE(kw::core::runVenscreen(none)) << "[" << none << "]";
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(errorOf([] { kw::core::runVenscreen("xxhdrnone.spr"); }), kw::rt::err::NotAvailable);
}

} // namespace
} // namespace kw::test
