// The availability-date dialog: today's date at once, the date back with
// either button, oc telling them apart.
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"

#include <QDate>

#include <optional>

namespace kw::test {
namespace {

using kw::rt::Value;

// Opens the availability-date dialog through DO_FORM under a fixed clock and presses its buttons
// from a script held by the form test hook. Each run queues the script first, then opens the form,
// and the procedure's answer comes back as the result. The hook and the clock are shared by the
// whole program, so SetUp installs them and TearDown takes them back.
class DateDialog : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // Milliseconds: the Julian day times 86400000, plus 3600000 for one hour into 5 March
        // 2026.
        kw::rt::setClockForTests(QDate(2026, 3, 5).toJulianDay() * 86400000 + 3600000);
        kw::core::programRuntime().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        // The runtime holds only a pointer to the hook, which is a member here, so it must be
        // detached before the fixture goes.
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::setClockForTests(0);
        WorkingLinesTest::TearDown();
    }
    // Without a date the script leaves the field as the dialog filled it, which is how the first
    // run sees the preset day.
    Value run(const char* button, std::optional<Value> date = std::nullopt)
    {
        hook.expect("Frm_Dtaxxx", [button, date](kw::rt::Form& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Select 'As Of' Availability Date");
            if (date)
                f.findChild<kw::classes::txt_base*>("txt_date")->setValue(*date);
            f.findChild<kw::classes::cmd_base*>(button)->Click();
        });
        return kw::core::callProcedure("DO_FORM", {text("xxdtaxxx")});
    }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(DateDialog, OkAtOnceAnswersTodayAndCancelTheDateChosen)
{
    const int32_t today = static_cast<int32_t>(QDate(2026, 3, 5).toJulianDay());
    const Value ok = run("cmdOK");
    ASSERT_TRUE(ok.isDate());
    EXPECT_EQ(ok.julianDay(), today);
    EXPECT_EQ(kw::core::globalValue("oc").number(), 1);

    const Value cancel = run("cmdCancel", Value::date(today + 7));
    ASSERT_TRUE(cancel.isDate());
    EXPECT_EQ(cancel.julianDay(), today + 7) << "the date comes back whichever button closed";
    // A date alone does not mean OK: callers have to read oc, 1 for OK and 2 for Cancel.
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
}

} // namespace
} // namespace kw::test
