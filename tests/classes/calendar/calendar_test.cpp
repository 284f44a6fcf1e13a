// The calendar dialog: where a month opens with refused days, which cells a
// month uses, flipping by buttons, lists and shapes, the year range, the
// work cursor; and the date dialog around the month-calendar control, whose
// Cancel answers the start date it was given.
#include "classes/base_controls/plain_controls.h"
#include "classes/calendar/chkday.h"
#include "classes/calendar/frmcalendar.h"
#include "classes/calendar/frm_xxxpd1xxx.h"
#include "classes/calendar/month_layout.h"
#include "classes/base_controls/controls_fixture.h"
#include "runtime/ui/form_test_hook.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QTest>

#include <memory>

namespace kw::test {
namespace {

using kw::classes::chkday;
using kw::classes::frmcalendar;
using kw::rt::Value;

// Drives two date dialogs through their own widgets and checks which date each one ends on. The
// Calendar tests build frmcalendar directly, then read its date and its numbered day cells after
// each click, key or list choice. The DateDialog tests run xxpdtxxx by name instead: a hook step
// acts on the open form, and the answer is read from ldchosen once the form has closed. Both
// fixtures set today to 21 December 2026, the date shown when the start date is empty. In both, oc
// ends as 1 for OK and 2 for Cancel.
class Calendar : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        today(2026, 12, 21);
    }
    void TearDown() override
    {
        // The fixture object outlives TearDown, so without this reset the dialog would still exist
        // after the base class had cleaned up.
        dialog.reset();
        ControlsTest::TearDown();
    }

    // The dialog opened on a start date with the refusal rules.
    frmcalendar& open(const Value& start, bool noSaturday = false, bool noSunday = false, int holidayColumn = 0)
    {
        // The new dialog is built before the assignment destroys the old one, so a reference or
        // cell pointer kept from an earlier open() is dead after this line.
        dialog = std::make_unique<frmcalendar>();
        // A holiday column of 0 leaves xxholidays out of account; 1 is the single column that
        // holidays() fills.
        std::vector<Value> args{chars("\\<Ship Date"), start, Value::logical(noSaturday), Value::logical(noSunday),
                                num(holidayColumn)};
        EXPECT_TRUE(dialog->create(args));
        return *dialog;
    }
    std::string shown() const { return ymd(dialog->calendardate()); }
    // Cells that show a day, first and last.
    std::pair<int, int> usedCells() const
    {
        // Cells count from 1, so 0 means that no visible cell has been found yet, and {0, 0} comes
        // back if all are hidden. Only the two ends are reported, not a gap between them.
        int first = 0, last = 0;
        for (int n = 1; n <= kw::classes::kCalendarCells; ++n)
            if (!dialog->dayButton(n)->isHidden()) {
                first = first ? first : n;
                last = n;
            }
        return {first, last};
    }
    // Returns cell numbers, not days; the two agree only in a month that starts on a Sunday. Each
    // call also checks the text colour of every cell, red when pressed and black otherwise, so it
    // asserts even where the caller looks only at the size.
    std::vector<int> pressedCells() const
    {
        std::vector<int> out;
        for (int n = 1; n <= kw::classes::kCalendarCells; ++n) {
            chkday* b = dialog->dayButton(n);
            if (b->isChecked())
                out.push_back(n);
            EXPECT_EQ(b->palette().color(QPalette::Active, QPalette::ButtonText),
                      b->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
        }
        return out;
    }
    chkday* buttonOfDay(int day) const
    {
        // Hidden cells are passed over so that text left in them cannot match. A day the month
        // lacks gives nullptr, which the callers use without a check.
        for (int n = 1; n <= kw::classes::kCalendarCells; ++n)
            if (!dialog->dayButton(n)->isHidden() && dialog->dayButton(n)->text() == QString::number(day))
                return dialog->dayButton(n);
        return nullptr;
    }
    void holidays(const std::vector<Value>& dates)
    {
        // The array is public so that the dialog can see it, and it stays filled across several
        // open() calls; the holiday column passed to each decides whether it counts.
        globals().dimension("xxholidays", static_cast<int>(dates.size()), 1, kw::rt::VarScope::Public);
        for (size_t i = 0; i < dates.size(); ++i)
            globals().setElement("xxholidays", static_cast<int>(i + 1), 1, dates[i]);
    }

    std::unique_ptr<frmcalendar> dialog;
};

TEST_F(Calendar, OpensOnTheFirstDayThatMayBeChosen)
{
    struct Case {
        const char* what;
        Value start;
        bool noSaturday, noSunday;
        int holidayColumn;
        const char* opens;
    };
    holidays({date(2025, 7, 4), date(2026, 3, 9)});
    // 7 March 2026 is a Saturday. With both weekend days refused the search passes the 8th and
    // stops on Monday the 9th; when that is a holiday too, it goes on to the 10th. 4 July 2025 is
    // a Friday, so the day after it is a Saturday, which that case allows.
    const Case cases[] = {
        {"a Saturday, both weekend days refused", date(2026, 3, 7), true, true, 0, "2026-03-09"},
        {"a Saturday, only Saturdays refused", date(2026, 3, 7), true, false, 0, "2026-03-08"},
        {"a Saturday, nothing refused", date(2026, 3, 7), false, false, 0, "2026-03-07"},
        {"a Saturday before a holiday Monday", date(2026, 3, 7), true, true, 1, "2026-03-10"},
        {"4 July, a holiday", date(2025, 7, 4), false, false, 1, "2025-07-05"},
        {"4 July, holidays not considered", date(2025, 7, 4), false, false, 0, "2025-07-04"},
        {"an empty date", Value::date(0), false, false, 0, "2026-12-21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.start, c.noSaturday, c.noSunday, c.holidayColumn);
        EXPECT_EQ(shown(), c.opens);
        EXPECT_EQ(pressedCells().size(), 1u);
    }
    // Still the dialog of the last case; the access-key mark in the caption passed by open() does
    // not reach the title.
    EXPECT_EQ(dialog->windowTitle(), "Ship Date");
}

TEST_F(Calendar, RefusedDaysAreDisabled)
{
    holidays({date(2025, 7, 4)});
    // Refuses Sundays and holidays but not Saturdays. 1 July 2025 is a Tuesday, so the start date
    // itself is allowed.
    open(date(2025, 7, 1), false, true, 1);
    EXPECT_FALSE(buttonOfDay(4)->isEnabled()); // the holiday
    EXPECT_FALSE(buttonOfDay(6)->isEnabled()); // a Sunday
    EXPECT_TRUE(buttonOfDay(5)->isEnabled());  // Saturdays are allowed
    EXPECT_TRUE(buttonOfDay(7)->isEnabled());
    open(date(2025, 7, 1)); // holidays not considered
    EXPECT_TRUE(buttonOfDay(4)->isEnabled());
}

TEST_F(Calendar, MonthLayouts)
{
    // August 2026 has 31 days from a Saturday; February 2026 28 from a Sunday.
    open(date(2026, 8, 1));
    // Columns run from Sunday to Saturday, so a month starting on a Saturday puts day 1 in cell 7
    // and day 31 in cell 37, which needs a sixth week.
    EXPECT_EQ(usedCells(), std::make_pair(7, 37));
    EXPECT_EQ(dialog->dayButton(7)->text(), "1");
    EXPECT_EQ(dialog->dayButton(37)->text(), "31");
    EXPECT_EQ(dialog->weeks().size(), 6u);
    open(date(2026, 2, 10));
    EXPECT_EQ(usedCells(), std::make_pair(1, 28));
    for (int n = 29; n <= kw::classes::kCalendarCells; ++n)
        EXPECT_TRUE(dialog->dayButton(n)->isHidden()) << n;
    EXPECT_EQ(dialog->weeks().size(), 4u);
    EXPECT_EQ(dialog->findChild<QWidget*>("lblDate")->property("Caption").toString(), "February 2026");

    const std::vector<kw::classes::CalendarWeek> weeks = kw::classes::monthWeeks(2026, 8);
    // A week lists its days from Sunday on, with 0 where the day belongs to another month.
    EXPECT_EQ(weeks.front(), (kw::classes::CalendarWeek{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(weeks.back(), (kw::classes::CalendarWeek{30, 31, 0, 0, 0, 0, 0}));
}

TEST_F(Calendar, FlippingKeepsTheDayOrTakesTheMonthsLast)
{
    open(date(2026, 1, 31));
    kw::rt::clickButton(dialog.get(), "cmdNextMonth");
    EXPECT_EQ(shown(), "2026-02-28");
    // Cell 28 is also day 28 here, because February 2026 starts on a Sunday.
    EXPECT_EQ(pressedCells(), std::vector<int>{28});
    open(date(2024, 1, 31));
    kw::rt::clickButton(dialog.get(), "cmdNextMonth");
    EXPECT_EQ(shown(), "2024-02-29");
    // 28 February 2026 is a Saturday: with weekends refused, Monday 2 March.
    open(date(2026, 1, 30), true, true);
    kw::rt::clickButton(dialog.get(), "cmdNextMonth");
    // Taking the month's last day comes first and skipping refused days second, so a single click
    // on the next-month button can end two months on.
    EXPECT_EQ(shown(), "2026-03-02");
    EXPECT_EQ(pressedCells().size(), 1u);

    open(date(2026, 5, 15));
    kw::rt::clickButton(dialog.get(), "cmdPrevYear");
    EXPECT_EQ(shown(), "2025-05-15");
    // Back to 15 May 2026, from which the next click goes to April.
    kw::rt::clickButton(dialog.get(), "cmdNextYear");
    kw::rt::clickButton(dialog.get(), "cmdPrevMonth");
    EXPECT_EQ(shown(), "2026-04-15");
    EXPECT_EQ(pressedCells().size(), 1u);
}

TEST_F(Calendar, TheListsFlipByMonthsAndYears)
{
    open(date(1999, 6, 15));
    auto* months = dialog->findChild<QComboBox*>("Combo1");
    auto* years = dialog->findChild<QComboBox*>("Combo2");
    ASSERT_EQ(months->count(), 12);
    ASSERT_EQ(years->count(), 51);
    EXPECT_EQ(years->itemText(0), "1990");
    EXPECT_EQ(years->itemText(50), "2040");
    EXPECT_EQ(months->currentText(), "June");
    EXPECT_EQ(years->currentText(), "1999");

    // Qt sends activated only for a choice by the user, so it is emitted by hand. That leaves the
    // list's own index alone; the texts checked at the end are therefore set by the dialog.
    emit years->activated(50); // 2040: 492 months on
    EXPECT_EQ(shown(), "2040-06-15");
    emit months->activated(0); // January: 5 months back
    EXPECT_EQ(shown(), "2040-01-15");
    emit years->activated(0); // 1990: 600 months back
    EXPECT_EQ(shown(), "1990-01-15");
    EXPECT_EQ(years->currentText(), "1990");
    EXPECT_EQ(months->currentText(), "January");
}

TEST_F(Calendar, YearsOutsideTheListsAreRefusedNotWrapped)
{
    open(date(2040, 12, 10));
    // The box has to be expected before the click that raises it. December 2040 plus one month
    // would be January 2041, past the last year in the list, so the date must stay as it was.
    ui_->expectBox(1, "1990 to 2040");
    kw::rt::clickButton(dialog.get(), "cmdNextMonth");
    EXPECT_EQ(shown(), "2040-12-10");
    open(date(1990, 5, 10));
    ui_->expectBox(1, "1990 to 2040");
    // One year back from May 1990 would be 1989, before the first year in the list.
    kw::rt::clickButton(dialog.get(), "cmdPrevYear");
    EXPECT_EQ(shown(), "1990-05-10");
    EXPECT_EQ(ui_->shown().back().title, "Choose a Date");
}

TEST_F(Calendar, TheFramingShapesFlipBackOnTheLeftAndForwardElsewhere)
{
    open(date(2026, 5, 15));
    int back = 0, forward = 0;
    for (int n = 1; n <= 19; ++n) {
        auto* shape = dialog->findChild<QWidget*>(QStringLiteral("Shape%1").arg(n));
        ASSERT_NE(shape, nullptr) << n;
        // The date is not put back between shapes, so each click is measured against the day
        // number just before it.
        const int32_t before = dialog->calendarDay();
        QTest::mouseClick(shape, Qt::LeftButton);
        const int32_t after = dialog->calendarDay();
        back += after < before;
        forward += after > before;
    }
    // Six and thirteen make up all nineteen shapes, so none may leave the date unchanged.
    EXPECT_EQ(back, 6);
    EXPECT_EQ(forward, 13);
}

TEST_F(Calendar, ADayClickedIsTheOnePressedAndToday)
{
    open(date(2026, 5, 15));
    QTest::mouseClick(buttonOfDay(20), Qt::LeftButton);
    EXPECT_EQ(shown(), "2026-05-20");
    // The 15th, pressed at opening, must have been let go when the 20th was clicked.
    ASSERT_EQ(pressedCells().size(), 1u);
    EXPECT_TRUE(buttonOfDay(20)->isChecked());
    QTest::mouseClick(buttonOfDay(20), Qt::LeftButton); // a second click keeps it pressed
    EXPECT_TRUE(buttonOfDay(20)->isChecked());
    kw::rt::clickButton(dialog.get(), "cmdToday");
    EXPECT_EQ(shown(), "2026-12-21");
}

TEST_F(Calendar, EnterIsOkAndEscapeCancelByKeysAlone)
{
    open(date(2026, 5, 15)).show();
    chkday* day = buttonOfDay(20);
    day->setFocus();
    QTest::keyClick(day, Qt::Key_Space);  // the day is pressed
    QTest::keyClick(day, Qt::Key_Return); // a day is no command button: Enter is OK
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(number("oc"), 1);
    // OK only hides this dialog and the fixture still owns it, so its date can be read.
    EXPECT_EQ(shown(), "2026-05-20");

    frmcalendar* cancelled = &open(date(2026, 5, 15));
    cancelled->show();
    set("oc", num(7));
    QTest::keyClick(buttonOfDay(21), Qt::Key_Escape);
    // The 7 stored beforehand shows that Escape itself wrote the 2.
    EXPECT_EQ(number("oc"), 2);
    EXPECT_TRUE(cancelled->isReleased());
    // If the pointer kept ownership, TearDown would delete the form a second time.
    dialog.release(); // released, it deletes itself
}

TEST_F(Calendar, TheWorkCursorHoldsTheWeeksWhileTheDialogLives)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    // An area picked in advance, to show that opening the dialog's cursor does not change the
    // selection.
    areas.select(17);
    open(date(2026, 2, 10));
    const int area = areas.areaOf("TMPDAYS");
    ASSERT_NE(area, 0);
    EXPECT_EQ(areas.selected(), 17);
    kw::rt::WorkArea& cursor = areas.at(area);
    // One record for each week, with the fields day1 to day7 running from Sunday to Saturday.
    EXPECT_EQ(cursor.reccount(), 4u);
    cursor.go(1);
    EXPECT_EQ(cursor.value("day1").number(), 1);
    EXPECT_EQ(cursor.value("day7").number(), 7);
    kw::rt::clickButton(dialog.get(), "cmdNextMonth"); // March 2026: five weeks
    // The area is looked up afresh, as the flip may have rebuilt the cursor and left the earlier
    // reference stale.
    EXPECT_EQ(areas.at(areas.areaOf("TMPDAYS")).reccount(), 5u);
    // Selecting another area first shows that the release goes back to 17, the area selected at
    // opening, and not to the one in use at the time.
    areas.select(3);
    // The first call is the smart pointer giving up ownership, the second the form's own release.
    dialog.release()->Release(); // released, it deletes itself
    EXPECT_EQ(areas.areaOf("TMPDAYS"), 0);
    EXPECT_EQ(areas.selected(), 17);
}

class DateDialog : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        today(2026, 12, 21);
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        // The hook is a member and dies with the fixture, so the forms must not keep its address.
        program().forms.setTestHook(nullptr);
        ControlsTest::TearDown();
    }
    Value run(std::vector<Value> args, kw::rt::FormTestHook::Step step)
    {
        // The step has to be queued before doForm, which opens the form and runs the step before
        // it returns.
        hook.expect("xxpdtxxx", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = std::move(args);
        o.toVar = "ldchosen";
        program().forms.doForm("xxpdtxxx", std::move(o));
        return get("ldchosen");
    }
    static QCalendarWidget* calendar(kw::rt::Form& f) { return f.findChild<QCalendarWidget*>("ole_Calendar"); }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(DateDialog, CancelAnswersTheStartDateItWasGiven)
{
    struct Case {
        const char* what;
        std::vector<Value> args;
        const char* shows;
        const char* cancel;
    };
    // Without a usable start date the control shows today, yet Cancel must answer an empty date
    // and not the one shown.
    const Case cases[] = {
        {"three arguments", {chars("Pick"), date(2026, 3, 5), Value::logical(false)}, "2026-03-05", "2026-03-05"},
        {"two arguments", {chars("Pick"), date(2026, 3, 5)}, "2026-03-05", "2026-03-05"},
        {"an empty date", {chars("Pick"), Value::date(0), Value::logical(false)}, "2026-12-21", "empty"},
        {"a caption only", {chars("Pick")}, "2026-12-21", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Value answer = run(c.args, [&](kw::rt::Form& f) {
            EXPECT_EQ(ymd(Value::date(static_cast<int32_t>(calendar(f)->selectedDate().toJulianDay()))), c.shows);
            // Moves to a date that no case expects, so a Cancel that answered the current
            // selection would fail.
            calendar(f)->setSelectedDate(QDate(2027, 1, 8));
            kw::rt::clickButton(&f, "Cmd_oc_cancel1");
        });
        EXPECT_EQ(ymd(answer), c.cancel);
        EXPECT_EQ(number("oc"), 2);
    }
    const Value escaped = run({chars("Pick"), date(2026, 3, 5)}, [](kw::rt::Form& f) {
        calendar(f)->setSelectedDate(QDate(2027, 1, 8));
        QTest::keyClick(calendar(f), Qt::Key_Escape); // Escape is Cancel
    });
    EXPECT_EQ(ymd(escaped), "2026-03-05");
    EXPECT_EQ(number("oc"), 2);
}

TEST_F(DateDialog, OkDoubleClickAndEnterAnswerTheDateShown)
{
    const Value ok = run({chars("\\<Delivery"), date(2026, 3, 5), Value::logical(true)}, [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Delivery");
        EXPECT_EQ(calendar(f)->firstDayOfWeek(), Qt::Sunday);
        calendar(f)->setSelectedDate(QDate(2026, 3, 17));
        kw::rt::clickButton(&f, "Cmd_oc_ok1");
    });
    EXPECT_EQ(ymd(ok), "2026-03-17");
    EXPECT_EQ(number("oc"), 1);

    const Value activated = run({chars("Pick"), date(2026, 3, 5)}, [](kw::rt::Form& f) {
        calendar(f)->setSelectedDate(QDate(2026, 4, 1));
        // Setting the selection does not send activated, so the signal is emitted separately; it
        // alone must close the form as OK.
        emit calendar(f)->activated(QDate(2026, 4, 1)); // a double click, or Enter
    });
    EXPECT_EQ(ymd(activated), "2026-04-01");
    EXPECT_EQ(number("oc"), 1);
}

} // namespace
} // namespace kw::test
