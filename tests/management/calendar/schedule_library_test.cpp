// The library's schedule routines by name: the array in true time order,
// the window of a period, the open periods taken from the array, the all-off
// row and schedmaker's round trip through the calendar.
#include "calendar_fixture.h"
#include "management/calendar/schedule_items.h"
#include "runtime/expr/settings.h"
#include "support/error_of.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

// Fixture for calling the schedule routines by name. They pass their state through globals: sch1
// to sch4 and gcpressedall choose the items, sdate and edate bound the period, xxschedule holds
// the rows, and selem, eelem and xxsh describe the window within them.
class ScheduleLibraryTest : public CalendarTest {
protected:
    // The switches follow the item type numbers: sch1 is type 1, calls, and so on to sch4, type 4,
    // notes. Setting them changes nothing in the array until a routine rebuilds it.
    void kinds(bool calls, bool meetings, bool todos, bool notes)
    {
        kw::core::setGlobal("sch1", Value::logical(calls));
        kw::core::setGlobal("sch2", Value::logical(meetings));
        kw::core::setGlobal("sch3", Value::logical(todos));
        kw::core::setGlobal("sch4", Value::logical(notes));
    }
    static void call(const char* name, std::vector<Value> args = {}) { kw::core::callProcedure(name, std::move(args)); }
    // Looked up at each use, so a check made after a rebuild reads the array as it then stands.
    kw::rt::ArrayValue& schedule() { return globals().array("xxschedule"); }
    std::vector<std::string> keysOf()
    {
        std::vector<std::string> out;
        // Row 1 is kept for a message, so items start at row 2.
        for (int r = 2; r <= schedule().rows(); ++r) {
            std::string key = schedule().at(r, 3).text();
            // The keys come padded with blanks. For a key of blanks alone, find_last_not_of gives
            // npos, npos + 1 wraps to 0, and the whole text is erased.
            out.push_back(key.erase(key.find_last_not_of(' ') + 1));
        }
        return out;
    }
    // Sets just the bounds. The caller still has to run schedarray or schedelems for them to take
    // effect.
    void period(int32_t from, int32_t to)
    {
        kw::core::setGlobal("sdate", date(from));
        kw::core::setGlobal("edate", date(to));
    }
};

TEST_F(ScheduleLibraryTest, TheArrayListsEveryVendorsItemsInTrueTimeOrder)
{
    // Added out of order; the keys say where each must come.
    addItem("_00006", "_U2", 1, day(2000, 1, 1), " 1:00pm", "AFTER NOON", "Bayside", "ABC");
    // Compared as text, "12:30am" would follow "11:00am". On a 24-hour clock it is 00:30, so it
    // belongs ahead of it.
    addItem("_00003", "_U1", 2, day(2000, 1, 1), "12:30am", "AFTER MIDNIGHT", "Alpine");
    addItem("_00005", "_U1", 3, day(2000, 1, 1), "12:00pm", "NOON", "Alpine");
    addItem("_00001", "_U3", 1, day(1999, 12, 31), "11:59pm", "LAST OF THE CENTURY", "Cedar");
    addItem("_00004", "_U1", 4, day(2000, 1, 1), "11:00am", "MORNING", "Alpine");
    // An item without a time comes first in its day, ahead of 12:30am.
    addItem("_00002", "_U2", 1, day(2000, 1, 1), "       ", "NO TIME", "Bayside");
    // Shown with two digits, the years 2000 and 2100 both read 00, so the order has to come from
    // the full date.
    addItem("_00007", "_U3", 2, day(2100, 1, 1), "12:01am", "NEXT CENTURY", "Cedar");
    // The last argument marks the record deleted; its key must turn up in none of the lists below.
    addItem("_0000X", "_U3", 2, day(2000, 1, 1), "10:00am", "DELETED", "Cedar", "QEL", "", true);
    kinds(true, true, true, true);
    globals().setPublic("gcpressedall", Value::logical(true));
    call("schedarray");

    EXPECT_EQ(keysOf(),
              (std::vector<std::string>{"_00001", "_00002", "_00003", "_00004", "_00005", "_00006", "_00007"}));
    EXPECT_EQ(schedule().at(1, 1).text(), "");
    // Two-digit years and the vendor code in the library's rows.
    EXPECT_EQ(schedule().at(7, 1).text(),
              "C  Sat 01/01/00   1:00pm  AFTER NOON            Bayside                         ABC");
    // Column 4 is the sort key, with a four-digit year and a 24-hour time: 1:00pm becomes 13:00.
    EXPECT_EQ(schedule().at(7, 4).text(), "20000101 13:00");
    EXPECT_EQ(schedule().at(7, 5).julianDay(), day(2000, 1, 1));
    EXPECT_EQ(schedule().at(7, 6).number(), 1);

    // Kinds switched off are left out.
    kinds(false, true, false, false);
    call("schedarray");
    EXPECT_EQ(keysOf(), (std::vector<std::string>{"_00003", "_00007"}));
    // Without gcpressedall only the period is read.
    kinds(true, true, true, true);
    globals().assign("gcpressedall", Value::logical(false));
    // A period of one day, both ends included: _00001 from the day before and _00007 from 2100
    // drop out.
    period(day(2000, 1, 1), day(2000, 1, 1));
    call("schedarray");
    EXPECT_EQ(keysOf(), (std::vector<std::string>{"_00002", "_00003", "_00004", "_00005", "_00006"}));
}

TEST_F(ScheduleLibraryTest, TheWindowIsOneRunOfRowsAcrossNoonAndMidnight)
{
    addItem("_A", "_U1", 1, day(2026, 12, 20), "11:00pm", "SUNDAY NIGHT", "Alpine");
    addItem("_D", "_U1", 1, day(2026, 12, 21), "12:15pm", "NOON", "Alpine");
    addItem("_B", "_U1", 1, day(2026, 12, 21), "12:30am", "MIDNIGHT", "Alpine");
    addItem("_E", "_U1", 1, day(2026, 12, 21), " 1:00pm", "ONE", "Alpine");
    addItem("_C", "_U1", 1, day(2026, 12, 21), "11:00am", "ELEVEN", "Alpine");
    addItem("_F", "_U1", 1, day(2026, 12, 22), "12:00am", "TUESDAY", "Alpine");
    kinds(true, false, false, false);
    globals().setPublic("gcpressedall", Value::logical(true));
    call("schedarray");
    ASSERT_EQ(keysOf(), (std::vector<std::string>{"_A", "_B", "_C", "_D", "_E", "_F"}));

    struct Case {
        int32_t from, to;
        int selem, eelem, xxsh;
        const char* row1;
    };
    // selem and eelem count single elements, six to a row, so row r runs from (r - 1) * 6 + 1 to r
    // * 6. Monday's four items fill rows 3 to 6, which gives 13 to 36. Tuesday's midnight item in
    // row 7 stays outside, although it is an hour or so from Monday's end.
    for (const Case& c : {Case{day(2026, 12, 21), day(2026, 12, 21), 13, 36, 1, ""},
                          Case{day(2026, 12, 20), day(2026, 12, 22), 7, 42, 1, ""},
                          Case{day(2026, 12, 23), day(2026, 12, 31), 0, 0, 0, kw::management::kNothingInPeriodText},
                          Case{day(2026, 12, 22), day(2026, 12, 22), 37, 42, 1, ""}}) {
        SCOPED_TRACE(c.from);
        period(c.from, c.to);
        call("schedelems");
        EXPECT_EQ(valueOf("selem"), c.selem);
        EXPECT_EQ(valueOf("eelem"), c.eelem);
        EXPECT_EQ(valueOf("xxsh"), c.xxsh);
        EXPECT_EQ(schedule().at(1, 1).text(), c.row1);
    }

    // Every kind off: no query, the single all-off row.
    kinds(false, false, false, false);
    // schedaoff both returns the answer and leaves it in alloff, and it cuts the array down to the
    // message row.
    EXPECT_TRUE(kw::core::callProcedure("schedaoff").logical());
    EXPECT_TRUE(globals().get("alloff").logical());
    ASSERT_EQ(schedule().rows(), 1);
    EXPECT_EQ(schedule().at(1, 1).text(), kw::management::kAllOffText);
    call("schedelems");
    EXPECT_EQ(valueOf("xxsh"), 0);
    // One kind switched on is enough to end the all-off state, even though no to-do exists here.
    kinds(false, false, true, false);
    EXPECT_FALSE(kw::core::callProcedure("schedaoff").logical());
    EXPECT_FALSE(globals().get("alloff").logical());
}

TEST_F(ScheduleLibraryTest, OpenPeriodsTakeTheirBoundsFromTheArray)
{
    addItem("_A", "_U1", 1, day(2026, 12, 1), " 9:00am", "FIRST", "Alpine");
    addItem("_B", "_U1", 1, day(2027, 1, 15), " 9:00am", "LAST", "Alpine");
    addItem("_C", "_U1", 1, day(2026, 12, 21), " 9:00am", "TODAY", "Alpine");
    kinds(true, true, true, true);
    globals().setPublic("gcpressedall", Value::logical(true));
    call("schedarray");
    struct Case {
        int code;
        int32_t start, end;
        const char* title;
        int selem;
    };
    // Sorted, the items stand at _A row 2, _C row 3 and _B row 4, so a window starting at _A has
    // selem 7 and one starting at _C has 13. Past stops the day before today, and Future starts
    // with today.
    for (const Case& c :
         {Case{40, day(2026, 12, 1), day(2027, 1, 15), "All", 7},
          Case{41, day(2026, 12, 1), day(2026, 12, 20), "Past", 7}, Case{42, today(), day(2027, 1, 15), "Future", 13},
          Case{10, today(), today(), "Monday, December 21, 26", 13},
          Case{30, day(2026, 12, 1), day(2026, 12, 31), "December 2026", 7},
          // a week step after the month: seven days one week after the first
          Case{22, day(2026, 12, 8), day(2026, 12, 14), "Tuesday, December 8, 26 -> Monday, December 14, 26", 0}}) {
        SCOPED_TRACE(c.code);
        call("scheddates", {num(c.code)});
        EXPECT_EQ(valueOf("tframe"), c.code);
        EXPECT_EQ(globals().get("sdate").julianDay(), c.start);
        EXPECT_EQ(globals().get("edate").julianDay(), c.end);
        EXPECT_EQ(global("shtitle"), c.title);
        EXPECT_EQ(valueOf("selem"), c.selem);
    }
    // Without an argument the code stays.
    call("scheddates");
    EXPECT_EQ(valueOf("tframe"), 22);
    // The kept code is carried out again, not just remembered: the start moves a further week,
    // from 12/8 to 12/15.
    EXPECT_EQ(globals().get("sdate").julianDay(), day(2026, 12, 15));

    // Nothing listed, or every kind off: today.
    kinds(false, false, false, false);
    // The array still holds the three items at this point; the switches alone make the period fall
    // back to today.
    call("scheddates", {num(40)});
    EXPECT_EQ(globals().get("sdate").julianDay(), today());
    EXPECT_EQ(globals().get("edate").julianDay(), today());
    kinds(false, false, true, false);
    call("schedarray");
    // Now the array itself is empty, as there are no to-dos, and an open end has no item to take
    // its date from.
    call("scheddates", {num(42)});
    EXPECT_EQ(globals().get("sdate").julianDay(), today());
    EXPECT_EQ(valueOf("xxsh"), 0);
    // A number that stands for no period is refused with an error, not ignored.
    EXPECT_EQ(errorOf([] { kw::core::callProcedure("scheddates", {Value::numeric(99, 0)}); }),
              kw::rt::err::InvalidArgument);
}

TEST_F(ScheduleLibraryTest, SchedtimeAndSchedulerRebuildTheArrayAndTheScreenInFront)
{
    addItem("_A", "_U1", 1, day(2026, 12, 1), " 9:00am", "FIRST", "Alpine");
    addItem("_B", "_U1", 2, today(), " 9:00am", "TODAY", "Alpine");
    kinds(true, true, true, true);
    globals().setPublic("gcpressedall", Value::logical(true));
    // Items added after the array was built are found by the rebuild.
    call("schedarray");
    // Added after schedarray ran, so it can appear below only if schedtime reads the items again.
    addItem("_C", "_U1", 1, today(), " 8:00am", "EARLIER TODAY", "Alpine");
    call("schedtime", {num(10)});
    EXPECT_EQ(keysOf(), (std::vector<std::string>{"_A", "_C", "_B"}));
    // Today's two items are rows 3 and 4, elements 13 to 24; xxsh 1 chooses the first of them.
    EXPECT_EQ(valueOf("selem"), 13);
    EXPECT_EQ(valueOf("eelem"), 24);
    EXPECT_EQ(valueOf("xxsh"), 1);

    hook.expect("frmSchedule", [this](kw::rt::Form& form) {
        // scheduler works on the screen in front, so the calendar has to be the active window
        // before the call.
        QApplication::setActiveWindow(&form);
        form.findChild<QWidget*>("lstSched")->setFocus();
        // The switches are changed as globals behind the form's back, so the disabled controls
        // below come from scheduler and not from a click on a check box.
        kinds(false, false, false, false);
        call("scheduler");
        EXPECT_TRUE(globals().get("alloff").logical());
        EXPECT_EQ(schedule().at(1, 1).text(), kw::management::kAllOffText);
        for (const char* b : {"cmdToday", "cmdPlusWeek", "cmdMinusAll"})
            EXPECT_FALSE(control(form, b)->isEnabled()) << b;
        EXPECT_FALSE(control(form, "lstSched")->isEnabled());
        // One kind is enough to enable the controls again, which shows that the all-off state can
        // be left while the form is open.
        kinds(false, true, false, false);
        call("scheduler");
        EXPECT_TRUE(control(form, "cmdToday")->isEnabled());
        kw::rt::clickButton(&form, "cmdClose");
    });
    kw::core::programRuntime().forms.doForm("xxschxxx");
}

TEST_F(ScheduleLibraryTest, SchedmakerOpensTheCalendarAndKeepsTheKindChoice)
{
    addItem("_A", "_U1", 1, day(2026, 12, 1), " 9:00am", "A CALL", "Alpine");
    addItem("_B", "_U1", 4, day(2027, 1, 15), " 9:00am", "A NOTE", "Alpine");
    // Remembered because the schedule shows two-digit years; the setting must be the same after
    // the calendar closes as before it opened.
    const bool century = kw::rt::settings().century;
    hook.expect("frmSchedule", [this](kw::rt::Form& form) {
        // No preference stored yet: every kind listed, in the All view.
        EXPECT_EQ(control<QLineEdit>(form, "txtShtitle")->text(), "All");
        EXPECT_EQ(rows(form, "lstSched").size(), 2u);
        control<QCheckBox>(form, "chkNotes")->setChecked(false);
        EXPECT_EQ(rows(form, "lstSched").size(), 1u);
        kw::rt::clickButton(&form, "cmdClose");
    });
    // The 20 passed in does not decide the opening view, which is the All view checked in the
    // step.
    call("schedmaker", {num(20)});
    EXPECT_EQ(kw::rt::settings().century, century);
    // The calendar's own variables are released when it closes, while the array and gcpressedall
    // stay for the caller.
    for (const char* gone : {"shcols", "shtitle", "sch1", "sch4", "tframe", "sdate", "edate"})
        EXPECT_FALSE(globals().exists(gone)) << gone;
    EXPECT_TRUE(globals().exists("xxschedule"));
    EXPECT_TRUE(globals().get("gcpressedall").logical());

    // The choice was stored for the installation and comes back.
    kinds(true, true, true, true);
    kw::core::callProcedure("makememvar", {Value::logical(false), text("sch*"), Value::logical(true)});
    EXPECT_TRUE(globals().get("sch1").logical());
    EXPECT_FALSE(globals().get("sch4").logical());
}

TEST_F(ScheduleLibraryTest, AmdsEditsTheChosenRowOfTheWindowAndChoosesItAgain)
{
    addItem("_A", "_U1", 1, day(2026, 12, 1), " 9:00am", "FIRST", "Alpine");
    addItem("_B", "_U2", 2, today(), " 9:00am", "MEETING TODAY", "Bayside", "ABC");
    addItem("_C", "_U1", 1, today(), " 8:00am", "CALL TODAY", "Alpine");
    kinds(true, true, true, true);
    globals().setPublic("gcpressedall", Value::logical(true));
    call("schedarray");
    call("scheddates", {num(10)});
    ASSERT_EQ(keysOf(), (std::vector<std::string>{"_A", "_C", "_B"}));
    // xxsh counts within the window, not within the array: the window starts at row 3, so 2 means
    // row 4, which is _B.
    kw::core::setGlobal("xxsh", num(2)); // the meeting, second in today's window

    hook.expect("frm_xxeditcm", [](kw::rt::Form& editor) {
        // The title follows the type of the chosen item, 2 for a meeting.
        EXPECT_EQ(editor.windowTitle(), "Modify Meeting");
        EXPECT_EQ(editor.findChild<QLineEdit*>("txtRegarding")->text(), "MEETING TODAY");
        auto* time = editor.findChild<QLineEdit*>("txtTime");
        time->setText(" 7:00AM");
        emit time->textEdited(time->text());
        kw::rt::clickButton(&editor, "cmd_src_save");
    });
    call("amds");
    EXPECT_EQ(stored(64, 2, "CMTIME"), " 7:00am");
    EXPECT_EQ(stored(64, 2, "CMV_ID"), "ABC");
    // At 7:00am the meeting moves ahead of the 8:00am call, so the array was rebuilt after the
    // save.
    EXPECT_EQ(keysOf(), (std::vector<std::string>{"_A", "_B", "_C"}));
    EXPECT_EQ(valueOf("selem"), 13);
    // The choice follows the item and not the old number: _B was second in the window and is now
    // first.
    EXPECT_EQ(valueOf("xxsh"), 1);

    // Cancel writes nothing and leaves the choice alone.
    kw::core::setGlobal("xxsh", num(2));
    hook.expect("frm_xxeditcm", [](kw::rt::Form& editor) { kw::rt::clickButton(&editor, "cmd_src_cancel"); });
    call("amds");
    EXPECT_EQ(stored(64, 3, "CMTIME"), " 8:00am");
    EXPECT_EQ(valueOf("xxsh"), 2);
}

} // namespace
} // namespace kw::test
