// The program's state for stored code run outside it: start-up's set-up
// without the splash, windows, the pending program update or the import.
#include "core/startup/splash.h"
#include "core/startup/startup_tables.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class WithoutDesktop : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // These three procedures are replaced by ones that just note their name, so calls shows
        // which of them the set-up ran and in what order. An import that should not happen would
        // show up there too.
        for (const char* name : {"importall", "ven_setup", "xxerrors"})
            kw::core::addProcedure(name, [this, name](kw::rt::ProcedureCall&) {
                calls.push_back(name);
                return Value::logical(true);
            });
    }
    std::vector<std::string> calls;
};

TEST_F(WithoutDesktop, SetsTheProgramUpForTheActiveVendor)
{
    // The update flag is put there so that the test can show it is left untouched.
    put(native("CONTROL/update/xxupdate.kwl"));
    ASSERT_TRUE(kw::core::setUpWithoutDesktop());

    EXPECT_EQ(calls, std::vector<std::string>{"ven_setup"}); // set up, nothing imported
    EXPECT_TRUE(exists(native("CONTROL/update/xxupdate.kwl"))) << "the program's update is the program's";
    EXPECT_FALSE(frame_->isVisible());
    EXPECT_EQ(kw::core::splashForm(), nullptr);
    EXPECT_TRUE(kw::core::globalFlag("do_vendor"));
    EXPECT_EQ(kw::core::globalText("avc_path"), "data\\QEL");
    EXPECT_EQ(kw::core::globalText("gcvenid"), "QEL");
    EXPECT_EQ(kw::core::globalValue("kw_program").number(), 1);
    // Exact comparison and the hiding of deleted rows are settings that stored code depends on, so
    // they must be on without the desktop as well.
    EXPECT_TRUE(kw::rt::settings().exact);
    EXPECT_TRUE(kw::rt::settings().deleted);
    EXPECT_EQ(kw::core::programRuntime().interpreter.errorCommand(),
              "DO xxerrors WITH MESSAGE(), ERROR(), PROGRAM(), LINENO(), SELECT(), MESSAGE(1)");
    EXPECT_TRUE(kw::rt::workAreas().used(kw::core::kContactItemsArea)) << "the contact tables are open";
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(WithoutDesktop, DeveloperModeInstallsNoHandlerAndNoVendorWithDataEndsIt)
{
    // The presence of this file, here without content, is what keeps the error handler from being
    // installed.
    put(native("CONTROL/zzkwldev.ini"));
    ASSERT_TRUE(kw::core::setUpWithoutDesktop());
    EXPECT_FALSE(kw::core::programRuntime().interpreter.hasErrorHandler());

    // The developer file is taken away again so that the second set-up fails for one reason alone,
    // the missing vendor data.
    std::filesystem::remove(native("CONTROL/zzkwldev.ini"));
    std::filesystem::remove(native("data/QEL/xxvenlib.dbf"));
    // The first set-up has already noted ven_setup; without clearing the list, the check for an
    // empty one below would fail.
    calls.clear();
    ui_->expectBox(kw::rt::answer::Ok, "There is no Vendor Data on this computer.");
    EXPECT_FALSE(kw::core::setUpWithoutDesktop());
    // The set-up stops at the vendor check, before it reaches ven_setup.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test
