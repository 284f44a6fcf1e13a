// The Calendar screen xxschxxx opened by name and driven by its controls:
// periods and views, the kind boxes and their stored preference, the year
// display, and editing a row through xxecmxxx.
#include "calendar_fixture.h"
#include "classes/base_form/cmd_base.h"
#include "runtime/expr/settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Four groups of three: the step back, the period itself and the step forward, for the day, the
// week, the month and everything.
const char* const kPeriodButtons[12] = {"cmdMinusToday", "cmdToday",    "cmdPlusToday",  "cmdMinusWeek",
                                        "cmdWeek",       "cmdPlusWeek", "cmdMinusMonth", "cmdMonth",
                                        "cmdPlusMonth",  "cmdMinusAll", "cmdAll",        "cmdPlusAll"};

// Opens the calendar with a period code and reads its title and list back. The tests use 10 for
// today, 20 for this week and 40 for everything.
class CalendarScreenTest : public CalendarTest {
protected:
    // Opens the calendar with the code (none: no argument); the step drives it.
    void open(std::optional<int> code, kw::rt::FormTestHook::Step step)
    {
        // The step has to be queued before doForm, because the form is modal and the step runs
        // while that call is still going on.
        hook.expect("frmSchedule", std::move(step));
        kw::rt::DoFormOptions o;
        if (code)
            o.args.push_back(num(*code));
        kw::core::programRuntime().forms.doForm("xxschxxx", std::move(o));
    }
    static std::string title(QWidget& form) { return control<QLineEdit>(form, "txtShtitle")->text().toStdString(); }
    // The subjects listed, in list order (a message row as it is).
    static std::vector<std::string> subjects(QWidget& form)
    {
        std::vector<std::string> out;
        for (const std::string& row : rows(form, "lstSched")) {
            // An item row starts with its kind letter and two blanks and is at least 48 characters
            // long. A message such as "Nothing Scheduled..." has 20 characters and is passed on
            // unchanged.
            if (row.size() < 48 || row.compare(1, 2, "  ") != 0) {
                out.push_back(row);
                continue;
            }
            // The subject takes 20 characters from position 28. In "M  Mon 12/21/2026   2:00pm
            // TODAY MEETING" the kind, weekday, date and time with their blanks fill positions 0
            // to 27.
            std::string subject = row.substr(28, 20);
            subject.erase(subject.find_last_not_of(' ') + 1);
            out.push_back(subject);
        }
        return out;
    }
    void fewItems()
    {
        // The items are added out of time order on purpose: the 8:00am note comes after the 2:00pm
        // meeting of the same day, so a list in record order would fail. Types 1 to 4 are calls,
        // meetings, to-dos and notes. The meeting is record 2 and belongs to vendor ABC, which the
        // editing test relies on.
        addItem("_PAST1", "_U1", 1, day(2026, 11, 2), " 9:00am", "OLD CALL", "Alpine");
        addItem("_TODAY", "_U2", 2, today(), " 2:00pm", "TODAY MEETING", "Bayside", "ABC");
        addItem("_NEXTW", "_U1", 3, day(2026, 12, 29), "10:00am", "NEXT WEEK TODO", "Alpine");
        addItem("_MORN", "_U2", 4, today(), " 8:00am", "MORNING NOTE", "Bayside");
        addItem("_JAN", "_U3", 1, day(2027, 1, 5), "12:00pm", "JANUARY CALL", "Cedar");
    }
};

TEST_F(CalendarScreenTest, TodayOnADayWithoutItemsSaysNothingIsScheduled)
{
    // An item on the next day, which shows that the list is empty because of the period and not
    // because the table is.
    addItem("_OTHER", "_U1", 1, day(2026, 12, 22), " 9:00am", "TOMORROW", "Alpine");
    open(10, [](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Calendar");
        EXPECT_EQ(form.size(), QSize(640, 480));
        EXPECT_EQ(title(form), "Monday, December 21, 2026");
        EXPECT_EQ(rows(form, "lstSched"), std::vector<std::string>{"Nothing Scheduled..."});
        // Double-clicking the message row opens nothing.
        QMetaObject::invokeMethod(&form, "editRow", Q_ARG(int, 1));
        kw::rt::clickButton(&form, "cmdClose");
    });
    EXPECT_EQ(valueOf("oc"), 1);
    EXPECT_TRUE(globals().get("xxschedule").isArray());
}

TEST_F(CalendarScreenTest, PeriodsAndViewsListTheirItemsInTimeOrder)
{
    fewItems();
    // Without an argument the calendar opens on all items.
    open(std::nullopt, [this](kw::rt::Form& form) {
        EXPECT_EQ(title(form), "All");
        EXPECT_EQ(subjects(form), (std::vector<std::string>{"OLD CALL", "MORNING NOTE", "TODAY MEETING",
                                                            "NEXT WEEK TODO", "JANUARY CALL"}));
        // Four-digit years and no vendor code in this screen's rows.
        EXPECT_EQ(rows(form, "lstSched")[2], "M  Mon 12/21/2026   2:00pm  TODAY MEETING         Bayside");

        struct Step {
            const char* button;
            const char* title;
            std::vector<std::string> subjects;
        };
        // The steps are one sequence on one open form, and their order matters, since the plus and
        // minus buttons count from the period shown before. After the week of December 28 the day
        // before is December 27, while cmdToday goes back to the pinned day. The 8:00am note is
        // listed under Future although the clock stands at 10:00, so past and future are split by
        // day and not by time.
        for (const Step& s : {
                 Step{"cmdPlusWeek", "Monday, December 28, 2026 -> Sunday, January 3, 2027", {"NEXT WEEK TODO"}},
                 Step{"cmdMinusToday", "Sunday, December 27, 2026", {"Nothing Scheduled..."}},
                 Step{"cmdToday", "Monday, December 21, 2026", {"MORNING NOTE", "TODAY MEETING"}},
                 Step{"cmdMonth", "December 2026", {"MORNING NOTE", "TODAY MEETING", "NEXT WEEK TODO"}},
                 Step{"cmdPlusMonth", "January 2027", {"JANUARY CALL"}},
                 // Past and Future ignore the steps made before.
                 Step{"cmdMinusAll", "Past", {"OLD CALL"}},
                 Step{"cmdPlusAll", "Future", {"MORNING NOTE", "TODAY MEETING", "NEXT WEEK TODO", "JANUARY CALL"}},
                 Step{"cmdWeek",
                      "Monday, December 21, 2026 -> Sunday, December 27, 2026",
                      {"MORNING NOTE", "TODAY MEETING"}},
                 Step{"cmdMinusMonth", "November 2026", {"OLD CALL"}},
                 Step{"cmdAll", "All", {"OLD CALL", "MORNING NOTE", "TODAY MEETING", "NEXT WEEK TODO", "JANUARY CALL"}},
             }) {
            SCOPED_TRACE(s.button);
            kw::rt::clickButton(&form, s.button);
            EXPECT_EQ(title(form), s.title);
            EXPECT_EQ(subjects(form), s.subjects);
        }
        kw::rt::clickButton(&form, "cmdClose");
    });
}

TEST_F(CalendarScreenTest, AllKindsOffDisableThePeriodsUntilOneIsTickedAgain)
{
    fewItems();
    open(20, [this](kw::rt::Form& form) {
        // With no stored choice the four boxes start ticked. They are cleared one after another,
        // and the message appears once the last is off.
        for (const char* box : {"chkCalls", "chkMeetings", "chkToDos", "chkNotes"}) {
            EXPECT_TRUE(control<QCheckBox>(form, box)->isChecked()) << box;
            control<QCheckBox>(form, box)->setChecked(false);
        }
        EXPECT_EQ(rows(form, "lstSched"), std::vector<std::string>{"All Schedule Elements are off..."});
        // With no kind to show, a change of period would have no effect, so the twelve buttons are
        // disabled together.
        for (const char* b : kPeriodButtons)
            EXPECT_FALSE(control(form, b)->isEnabled()) << b;
        // One ticked box is enough to bring the buttons and the list back.
        control<QCheckBox>(form, "chkMeetings")->setChecked(true);
        for (const char* b : kPeriodButtons)
            EXPECT_TRUE(control(form, b)->isEnabled()) << b;
        // The last period, this week, with meetings only.
        EXPECT_EQ(subjects(form), std::vector<std::string>{"TODAY MEETING"});
        kw::rt::clickButton(&form, "cmdClose");
    });
}

TEST_F(CalendarScreenTest, TheStoredKindChoiceIsHonouredAndKept)
{
    fewItems();
    globals().setPublic("sch1", Value::logical(true));
    globals().setPublic("sch2", Value::logical(false));
    globals().setPublic("sch3", Value::logical(true));
    globals().setPublic("sch4", Value::logical(false));
    // Stores the globals whose names match sch* as the preference. They are released right after,
    // so the screen can get the choice from the store alone.
    kw::core::callProcedure("makememvar", {Value::logical(false), text("sch*"), Value::logical(false)});
    for (const char* flag : {"sch1", "sch2", "sch3", "sch4"})
        globals().release(flag);

    open(40, [this](kw::rt::Form& form) {
        EXPECT_TRUE(control<QCheckBox>(form, "chkCalls")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(form, "chkMeetings")->isChecked());
        // Calls and to-dos are on, so the meeting and the note of today are missing from the full
        // list.
        EXPECT_EQ(subjects(form), (std::vector<std::string>{"OLD CALL", "NEXT WEEK TODO", "JANUARY CALL"}));
        // Changes the choice in the open screen. The second opening must find calls off and to-dos
        // still on, which leaves one item.
        control<QCheckBox>(form, "chkCalls")->setChecked(false);
        kw::rt::clickButton(&form, "cmdClose");
    });
    // The flags the screen made go with it; its choice stays stored.
    EXPECT_FALSE(globals().exists("sch1"));
    open(40, [this](kw::rt::Form& form) {
        EXPECT_FALSE(control<QCheckBox>(form, "chkCalls")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(form, "chkToDos")->isChecked());
        EXPECT_EQ(subjects(form), std::vector<std::string>{"NEXT WEEK TODO"});
        kw::rt::clickButton(&form, "cmdClose");
    });
}

TEST_F(CalendarScreenTest, FourDigitYearsOnlyWhileTheCalendarIsOpen)
{
    kw::rt::settings().century = false;
    open(30, [](kw::rt::Form& form) {
        EXPECT_TRUE(kw::rt::settings().century);
        // The form keeps the setting it found, here false, in this property, to put it back on
        // closing.
        EXPECT_FALSE(form.property("cOldSetCent").toBool());
        kw::rt::clickButton(&form, "cmdClose");
    });
    EXPECT_FALSE(kw::rt::settings().century);
    // The opposite start: four-digit years are on already and must stay on, so closing has to
    // restore the saved value and not simply switch them off.
    kw::rt::settings().century = true;
    open(30, [](kw::rt::Form& form) { kw::rt::clickButton(&form, "cmdClose"); });
    EXPECT_TRUE(kw::rt::settings().century);
}

TEST_F(CalendarScreenTest, AnEditedItemThatLeavesThePeriodLeavesTheList)
{
    fewItems();
    open(10, [this](kw::rt::Form& form) {
        auto* list = control<QListWidget>(form, "lstSched");
        // Row 1 is the 2:00pm meeting, as the 8:00am note comes first.
        list->setCurrentRow(1);
        list->setFocus();
        // The editor opens from inside the calendar's own step, so its step must be queued before
        // the key is pressed.
        hook.expect("frm_xxecmxxx", [](kw::rt::Form& editor) {
            EXPECT_EQ(editor.windowTitle(), "Meeting");
            auto* date = editor.findChild<QLineEdit*>("txtDate");
            EXPECT_EQ(date->text(), "12/21/2026");
            date->setText("12/23/2026");
            // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by
            // hand to let the editor notice the change.
            emit date->textEdited(date->text());
            kw::rt::clickButton(&editor, "cmd_src_save");
            EXPECT_TRUE(editor.isReleased());
        });
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(subjects(form), std::vector<std::string>{"MORNING NOTE"});
        // The meeting now lies on December 23, outside the day shown. The list is left with one
        // row, and the selection moves to it instead of pointing past the end.
        EXPECT_EQ(list->currentRow(), 0);
        kw::rt::clickButton(&form, "cmdClose");
    });
    // Record 2 is the meeting, the second item added by fewItems().
    EXPECT_EQ(stored(64, 2, "CMDATE"), std::to_string(day(2026, 12, 23)));
    // Edited under QEL, the item stays the other vendor's.
    EXPECT_EQ(stored(64, 2, "CMV_ID"), "ABC");
}

} // namespace
} // namespace kw::test
