// The date picker: the weekday it shows, refused weekends and holidays
// moved back or forward or refused with a box that puts the date back, the
// calendar button (OK takes the day, Cancel keeps the date, an empty cancel
// date opens on the order's start date), and the steps run after a change.
#include "classes/base_controls/controls_fixture.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/calendar/chkday.h"
#include "classes/calendar/frmcalendar.h"
#include "classes/pickers/cnt_pick_date_day_variants.h"
#include "runtime/ui/form_test_hook.h"

namespace kw::test {
namespace {

using kw::classes::cnt_pick_date_day_base;
using kw::classes::frmcalendar;
using kw::rt::Value;

// Drives an order date picker on a shown form through focus changes, typed dates and its calendar
// dialog, then checks the bound global, the weekday box and the steps run afterwards. place()
// fills the global first, then builds the picker and a second box, because a typed date is only
// judged when the focus has somewhere else to go. The additional-values callback logs into calls,
// which tells an accepted change from a refused one. What a test does inside the calendar must be
// queued on hook before the click that opens it.
class DatePicker : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The day is fixed because the calendar falls back to it when both the cancel date and the
        // order's start date are empty.
        today(2026, 3, 4); // a Wednesday
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        // The forms hold the address of a fixture member, so it is taken away before the fixture
        // and its hook are destroyed.
        program().forms.setTestHook(nullptr);
        ControlsTest::TearDown();
    }

    // A screen with the order picker bound to the global and a box after it.
    cnt_pick_date_day_base& place(const char* source, const Value& start)
    {
        set(source, start);
        show([&](kw::rt::Form& f) {
            // The form is the parent; the fixture only borrows the pointer. Another place() call
            // overwrites it, so nothing may keep the earlier picker.
            picker = new kw::classes::cnt_pick_date_day_ord(&f);
            picker->setObjectName("cntShipDate");
            // The global is set by its bare name but bound with the prefix: "ldship" becomes
            // "m.ldship".
            picker->setDateSource(QString("m.") + source);
            picker->setGeometry(10, 10, 360, 26);
            // Each run adds one "values", so the length of calls is the number of times the steps
            // ran.
            picker->setAdditionalValues([this] {
                calls.push_back("values");
                return true;
            });
            after = new kw::classes::txt_gen_edit(&f, "txt_after");
            after->setGeometry(10, 50, 100, 24);
        });
        screen->Refresh();
        return *picker;
    }
    // The focus enters the date box, the box takes a date, the focus leaves.
    bool typeAndLeave(const Value& d)
    {
        // Events are processed after each focus change so that the enter and leave handling has
        // run before the next step.
        picker->dateBox()->setFocus();
        QApplication::processEvents();
        picker->dateBox()->setValue(d);
        after->setFocus();
        QApplication::processEvents();
        // False means the focus did not reach the next box, which is how a refused date shows
        // itself.
        return QApplication::focusWidget() == after;
    }
    void holidays(const std::vector<Value>& dates)
    {
        // The array has one row per date, numbered from 1, with a text in column 1 and the date in
        // column 2. Two dates therefore land in [1,2] and [2,2], and a picker finds them only when
        // its xxholidays_date_column is 2.
        globals().dimension("xxholidays", static_cast<int>(dates.size()), 2, kw::rt::VarScope::Public);
        for (size_t i = 0; i < dates.size(); ++i) {
            globals().setElement("xxholidays", static_cast<int>(i + 1), 1, chars("holiday"));
            globals().setElement("xxholidays", static_cast<int>(i + 1), 2, dates[i]);
        }
    }
    std::string weekday() const { return picker->dayBox()->text().toStdString(); }

    cnt_pick_date_day_base* picker = nullptr;
    QLineEdit* after = nullptr;
    // A complaint from the hook becomes an ordinary test failure, so the test goes on and still
    // reaches TearDown.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(DatePicker, TheWeekdayFollowsTheDate)
{
    place("ldship", date(2026, 3, 6));
    EXPECT_EQ(weekday(), "Friday");
    picker->dateBox()->setValue(Value::date(0));
    // An empty date gives a single space, not an empty text.
    EXPECT_EQ(weekday(), " ");
    picker->dateBox()->setFocus();
    picker->dateBox()->selectAll();
    // The keys replace the selected text in month/day/year order, so this is 9 March. The weekday
    // is expected while the focus is still in the box.
    QTest::keyClicks(picker->dateBox(), "03/09/2026");
    EXPECT_EQ(weekday(), "Monday");
}

TEST_F(DatePicker, RefusedDaysMoveToTheNearestAllowedDay)
{
    struct Case {
        const char* what;
        // 1 moves a refused date back and 2 moves it forward; 0, used in the next test, refuses it
        // with a box.
        int moveDate;
        bool noSaturday, noSunday;
        // The column of xxholidays that holds the dates; with 0 a holiday such as the 13th is left
        // standing.
        int holidayColumn;
        Value typed;
        const char* becomes;
    };
    // A Monday and a Friday, so that a move can run from a weekend straight into a holiday.
    holidays({date(2026, 3, 9), date(2026, 3, 13)});
    // A move repeats until a day passes every active rule. Saturday 7 March going forward meets
    // Sunday the 8th, then the holiday on Monday the 9th, and stops on Tuesday the 10th.
    const Case cases[] = {
        {"Sunday back, both refused", 1, true, true, 0, date(2026, 3, 22), "2026-03-20"},
        {"Saturday back, both refused", 1, true, true, 0, date(2026, 3, 21), "2026-03-20"},
        {"Sunday forward, both refused", 2, true, true, 0, date(2026, 3, 22), "2026-03-23"},
        {"Saturday forward, both refused", 2, true, true, 0, date(2026, 3, 21), "2026-03-23"},
        {"Sunday back, only Sundays refused", 1, false, true, 0, date(2026, 3, 22), "2026-03-21"},
        {"Saturday allowed stays", 1, false, true, 0, date(2026, 3, 21), "2026-03-21"},
        {"weekend forward onto a holiday Monday", 2, true, true, 2, date(2026, 3, 7), "2026-03-10"},
        {"holiday Friday back", 1, true, true, 2, date(2026, 3, 13), "2026-03-12"},
        {"holidays not considered", 1, true, true, 0, date(2026, 3, 13), "2026-03-13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // A new picker for each case keeps the rule properties of the case before from carrying
        // over.
        place("ldship", date(2026, 3, 4));
        picker->setProperty("move_date", c.moveDate);
        picker->setProperty("dont_allow_saturday", c.noSaturday);
        picker->setProperty("dont_allow_sunday", c.noSunday);
        picker->setProperty("xxholidays_date_column", c.holidayColumn);
        EXPECT_TRUE(typeAndLeave(c.typed));
        EXPECT_EQ(ymd(get("ldship")), c.becomes);
        // The steps run once per change, whether the date was moved or stood as typed.
        EXPECT_EQ(calls, std::vector<std::string>{"values"});
    }
}

TEST_F(DatePicker, ARefusedDateShowsABoxPerRuleAndGoesBack)
{
    holidays({date(2026, 3, 21)}); // a Saturday
    place("ldship", date(2026, 3, 4));
    picker->setProperty("move_date", 0);
    picker->setProperty("dont_allow_saturday", true);
    picker->setProperty("xxholidays_date_column", 2);
    ui_->expectBox(1, "Saturdays are not allowed.");
    ui_->expectBox(1, "Holidays are not allowed.");
    // 21 March breaks two rules at once, being a Saturday and a holiday, hence the two boxes for
    // one attempt.
    EXPECT_FALSE(typeAndLeave(date(2026, 3, 21)));
    EXPECT_EQ(QApplication::focusWidget(), picker->dateBox());
    EXPECT_EQ(ymd(get("ldship")), "2026-03-04");
    EXPECT_EQ(weekday(), "Wednesday");
    EXPECT_EQ(ui_->shown().back().title, "Date Check");
    EXPECT_EQ(ui_->shown().back().boxType, 48);
    // The steps after a change must not run for a date that was put back.
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(typeAndLeave(date(2026, 3, 20))); // a Friday stands
    EXPECT_EQ(ymd(get("ldship")), "2026-03-20");
    // The extra text goes before the full stop.
    picker->dateBox()->setValue(date(2026, 3, 22));
    picker->setProperty("dont_allow_sunday", true);
    ui_->expectBox(1, "Sundays are not allowed for shipping.");
    // The text brings its own leading space, since it is joined directly: "Sundays are not
    // allowed" + " for shipping" + ".".
    QMetaObject::invokeMethod(picker, "exclude_certain_days", Q_ARG(QString, " for shipping"));
}

TEST_F(DatePicker, TheCalendarButtonTakesTheDayOnOkOnly)
{
    place("ldship", date(2026, 3, 6));
    hook.expect("frmcalendar", [](kw::rt::Form& f) {
        auto& dialog = static_cast<frmcalendar&>(f);
        EXPECT_EQ(ymd(dialog.calendardate()), "2026-03-06");
        EXPECT_EQ(f.windowTitle(), "Pick Date");
        // The day is looked up by its caption because the button that carries the 18th depends on
        // the weekday the month starts on.
        for (int n = 1; n <= 37; ++n)
            if (dialog.dayButton(n)->text() == "18")
                dialog.dayButton(n)->click();
        kw::rt::clickButton(&f, "cmd_oc_cancel1");
    });
    picker->pickButton()->click();
    // The 18th was clicked before Cancel, so this shows that a click in the dialog alone does not
    // reach the bound date.
    EXPECT_EQ(ymd(get("ldship")), "2026-03-06");
    EXPECT_TRUE(calls.empty());

    hook.expect("frmcalendar", [](kw::rt::Form& f) {
        auto& dialog = static_cast<frmcalendar&>(f);
        for (int n = 1; n <= 37; ++n)
            if (dialog.dayButton(n)->text() == "18")
                dialog.dayButton(n)->click();
        kw::rt::clickButton(&f, "cmd_oc_ok1");
    });
    picker->pickButton()->click();
    EXPECT_EQ(ymd(get("ldship")), "2026-03-18");
    EXPECT_EQ(weekday(), "Wednesday");
    EXPECT_EQ(calls, std::vector<std::string>{"values"});
    EXPECT_EQ(number("oc"), 1);
}

TEST_F(DatePicker, AnEmptyCancelDateOpensOnTheOrdersStartDate)
{
    set("oxsdate", date(2026, 5, 12));
    place("oxcdate", Value::date(0));
    picker->setProperty("dont_allow_saturday", true);
    hook.expect("frmcalendar", [](kw::rt::Form& f) {
        auto& dialog = static_cast<frmcalendar&>(f);
        EXPECT_EQ(ymd(dialog.calendardate()), "2026-05-12");
        // The picker's weekend rule has to be handed on to the dialog.
        EXPECT_TRUE(dialog.noSaturday());
        kw::rt::clickButton(&f, "cmd_oc_cancel1");
    });
    picker->pickButton()->click();
    // Opening on the start date is only a suggestion; after Cancel the cancel date is still empty.
    EXPECT_EQ(ymd(get("oxcdate")), "empty");

    set("oxsdate", Value::date(0));
    hook.expect("frmcalendar", [](kw::rt::Form& f) {
        EXPECT_EQ(ymd(static_cast<frmcalendar&>(f).calendardate()), "2026-03-04"); // today
        kw::rt::clickButton(&f, "cmd_oc_cancel1");
    });
    picker->pickButton()->click();
}

TEST_F(DatePicker, WithoutLinesTheFlaggedOrderPickerIsDisabled)
{
    set("o_nolines", num(0));
    show([&](kw::rt::Form& f) {
        auto* p = new kw::classes::cnt_pick_date_day_ord(&f);
        // The flag is set while the form is being built, as this test does no refresh of its own
        // after showing it.
        p->setProperty("Disable_if_line_items_have_been_picked", true);
        picker = p;
    });
    EXPECT_FALSE(picker->dateBox()->isEnabled());
    EXPECT_FALSE(picker->pickButton()->isEnabled());
}

} // namespace
} // namespace kw::test
