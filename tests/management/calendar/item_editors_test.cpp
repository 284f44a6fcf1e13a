// The two item editors: xxeditcm as the pick list's add / modify routine
// opens it (and as the library opens it from a calendar), xxecmxxx from the
// calendar with the contact-link row kept in step.
#include "calendar_fixture.h"
#include "classes/base_form/cmd_base.h"
#include "lists/built/list_build.h"
#include "runtime/table/scatter.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>
#include <regex>

namespace kw::test {
namespace {

using kw::rt::Value;

// Types into a box as a user does: the text, then the edit signal.
void type(kw::rt::Form& form, const char* box, const QString& text)
{
    // An ASSERT in a helper returns from the helper alone, so a missing box is reported and the
    // calling test runs on without the typing.
    auto* line = form.findChild<QLineEdit*>(box);
    ASSERT_NE(line, nullptr) << box;
    line->setText(text);
    // Qt's setText does not emit textEdited, so the signal is sent by hand. It carries
    // line->text() rather than the argument, because the box may already have reshaped what was
    // set.
    emit line->textEdited(line->text());
}

// Fixture for both editors. A test prepares the global item variables with blankItem or loadItem,
// opens the editor through edit, and then reads what reached the tables. Area 64 holds the items
// and area 62 the contact-link rows.
class ItemEditorTest : public CalendarTest {
protected:
    void SetUp() override
    {
        // The base fixture must be up first, as makeCurrent works on the tables and globals it
        // provides.
        CalendarTest::SetUp();
        makeCurrent("_U1", "Alpine Outfitters", "Alpine Ship Dock");
    }
    // The item values as the add / modify routine leaves them.
    void blankItem(int kind = 1)
    {
        kw::core::setGlobal("contype", num(kind));
        kw::lists::makearray("_QUY1AHEVI");
        // The last flag is what separates this scatter from loadItem's: here the variables come
        // out blank, there they take the record's values. The blank set includes u_id, so the
        // customer is put in afterwards; set earlier, it would be wiped.
        kw::rt::scatterMemvar(area(64), globals(), true, true);
        kw::core::setGlobal("u_id", text("_U1"));
        kw::core::setGlobal("new", Value::logical(true));
        kw::core::setGlobal("amd", num(1));
        kw::core::setGlobal("wintitle", text("Call"));
    }
    // Leaves the globals as if the user had picked record recno for modifying. The list is built
    // before the search below, which needs the item's row in xxcmstuff.
    void loadItem(uint32_t recno, int kind = 1)
    {
        kw::core::setGlobal("contype", num(kind));
        kw::lists::makearray("_QUY1AHEVI");
        kw::rt::WorkArea& w = area(64);
        w.go(recno);
        // The scatter reads the current record, so the go above has to come first.
        kw::rt::scatterMemvar(w, globals(), true, false);
        // The list's row of the item is the one chosen.
        const kw::rt::ArrayValue& list = globals().array("xxcmstuff");
        // Column 2 of xxcmstuff holds the item's record number. The type is tested before the
        // value is read, so a row without a number there is passed over.
        for (int r = 1; r <= list.rows(); ++r)
            if (list.at(r, 2).isNumber() && list.at(r, 2).number() == recno)
                kw::core::setGlobal("xxcm", num(r));
        kw::core::setGlobal("new", Value::logical(false));
        kw::core::setGlobal("amd", num(2));
        kw::core::setGlobal("wintitle", text("Call"));
    }
    // Opens xxeditcm and runs step on it. The step has to be registered before the call, because
    // the form opens and closes inside callProcedure; when edit returns, the save or cancel is
    // done and the tables can be checked.
    void edit(kw::rt::FormTestHook::Step step, std::vector<Value> args = {})
    {
        hook.expect("frm_xxeditcm", std::move(step));
        kw::core::callProcedure("xxeditcm", std::move(args));
    }
    // Static, so that the steps without a capture can call it.
    static bool saveEnabled(kw::rt::Form& form) { return control(form, "cmd_src_save")->isEnabled(); }
};

TEST_F(ItemEditorTest, AddSavesANewItemOfTheCustomerOnlyWhenSomethingIsInIt)
{
    blankItem();
    edit([](kw::rt::Form& form) {
        // The title is the mode followed by wintitle: new is true and wintitle is "Call", which
        // gives "Add Call".
        EXPECT_EQ(form.windowTitle(), "Add Call");
        EXPECT_FALSE(saveEnabled(form));
        type(form, "txtRegarding", "follow up on samples");
        EXPECT_EQ(form.findChild<QLineEdit*>("txtRegarding")->text(), "FOLLOW UP ON SAMPLES");
        EXPECT_TRUE(saveEnabled(form));
        // Emptying the box must disable Save again: the button follows what the boxes hold now,
        // not whether something was ever typed.
        type(form, "txtRegarding", "");
        EXPECT_FALSE(saveEnabled(form));
        type(form, "txtRegarding", "follow up on samples");
        type(form, "txtTime", "10:30PM");
        type(form, "txtDate", "12/22/2026");
        kw::rt::clickButton(&form, "cmd_src_save");
        EXPECT_TRUE(form.isReleased());
    });
    ASSERT_EQ(area(64).reccount(), 1u);
    // The key is made on saving: an underscore and five digits or capitals, six characters in all.
    EXPECT_TRUE(std::regex_match(stored(64, 1, "CM_ID"), std::regex("_[0-9A-Z]{5}")));
    EXPECT_EQ(stored(64, 1, "U_ID"), "_U1");
    EXPECT_EQ(stored(64, 1, "CMTYPE"), "1");
    // stored gives a date as its day number in decimal text, hence the to_string around day; an
    // empty date reads "0".
    EXPECT_EQ(stored(64, 1, "CMDATE"), std::to_string(day(2026, 12, 22)));
    EXPECT_EQ(stored(64, 1, "CMTIME"), "10:30pm");
    EXPECT_EQ(stored(64, 1, "CMREGARD"), "FOLLOW UP ON SAMPLES");
    EXPECT_EQ(stored(64, 1, "CMNNAME"), "Alpine Ship Dock");
    EXPECT_EQ(stored(64, 1, "CMV_ID"), "QEL");
    // The item joined the list, chosen.
    EXPECT_EQ(valueOf("nocm"), 1);
    EXPECT_EQ(valueOf("xxcm"), 1);
    // Column 3 of the list row starts with the six-character item key, so the first six characters
    // tie the row to the stored record.
    EXPECT_EQ(globals().element("xxcmstuff", 1, 3).text().substr(0, 6), stored(64, 1, "CM_ID"));
    EXPECT_EQ(global("u_id"), "_U1");
}

// Three ways to the name: a filled ship-to name wins, an empty one falls back to the customer's
// name, and so does a customer table that has no such field.
TEST_F(ItemEditorTest, ANewItemTakesTheShipToNameOnlyWhenThereIsOne)
{
    struct Case {
        const char* shipTo;
        bool shipToField;
        const char* stored;
    };
    for (const Case& c : {Case{"Alpine Ship Dock", true, "Alpine Ship Dock"}, Case{"", true, "Alpine Outfitters"},
                          Case{"Alpine Ship Dock", false, "Alpine Outfitters"}}) {
        SCOPED_TRACE(c.stored);
        if (!c.shipToField) {
            // The table must be closed before its file is replaced, and the old index goes with it
            // because it belongs to the former structure. The table keeps this shape from here on,
            // so the case without the field has to come last.
            areas().close(8);
            const std::string table = home_ + "/data/QEL/XXCUSTMR";
            std::filesystem::remove(table + ".cdx");
            makeTable(table + ".dbf", {field("N_ID", 'C', 10), field("NXNAME", 'C', 40), field("NXNUMBER", 'C', 10)},
                      {});
        }
        makeCurrent("_U1", "Alpine Outfitters", c.shipTo);
        // Blanked for each case, so that the name saved by the case before is not still in the
        // variables.
        blankItem();
        edit([](kw::rt::Form& form) {
            type(form, "txtRegarding", "NAME CHECK");
            kw::rt::clickButton(&form, "cmd_src_save");
        });
        kw::rt::WorkArea& w = area(64);
        // Each pass appends one item, so the last record is the one just saved: record 1, then 2,
        // then 3.
        EXPECT_EQ(stored(64, w.reccount(), "CMNNAME"), c.stored);
    }
}

TEST_F(ItemEditorTest, TimesAndDatesThatAreNoneAreRefusedWithAMessage)
{
    const uint32_t n = addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine");
    loadItem(n);
    edit([this](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Modify Call");
        // Each text breaks a different rule: no time at all, an hour above 12, minutes above 59,
        // and a good clock time with neither am nor pm.
        for (const char* bad : {"99:99xx", "13:00pm", " 9:75am", " 9:30  "}) {
            SCOPED_TRACE(bad);
            type(form, "txtTime", bad);
            // The answer to the message box is lined up before the click, since the box appears
            // while the click is being handled.
            ui_->expectBox(1, "hh:mm");
            kw::rt::clickButton(&form, "cmd_src_save");
            EXPECT_FALSE(form.isReleased());
            EXPECT_EQ(stored(64, 1, "CMTIME"), " 9:00am");
        }
        // The time is cleared first so that the date is the one thing left to refuse. An empty
        // time passes, as the last save shows.
        type(form, "txtTime", "");
        type(form, "txtDate", "13/45/2026");
        ui_->expectBox(1, "real date");
        kw::rt::clickButton(&form, "cmd_src_save");
        EXPECT_FALSE(form.isReleased());
        // Just the separators, with blanks where the digits go: this counts as no date and is
        // accepted, unlike month 13 and day 45 above.
        type(form, "txtDate", "  /  /    ");
        kw::rt::clickButton(&form, "cmd_src_save");
        EXPECT_TRUE(form.isReleased());
    });
    // An empty date and time are stored empty.
    EXPECT_EQ(stored(64, 1, "CMTIME"), "");
    EXPECT_EQ(stored(64, 1, "CMDATE"), "0");
    EXPECT_EQ(stored(64, 1, "CMREGARD"), "FIRST CALL");
}

TEST_F(ItemEditorTest, AnEditedItemKeepsTheVendorItWasMadeUnder)
{
    struct Case {
        const char* vendor;
        const char* stored;
    };
    // The current vendor is QEL. An item made under ABC keeps ABC when it is edited, while an item
    // without a vendor is given the current one.
    for (const Case& c : {Case{"ABC", "ABC"}, Case{"", "QEL"}}) {
        SCOPED_TRACE(c.stored);
        const uint32_t n =
            addItem(std::string("_V") + c.stored, "_U1", 1, today(), " 9:00am", "CALL", "Alpine", c.vendor);
        loadItem(n);
        edit([](kw::rt::Form& form) {
            type(form, "txtRegarding", "CALL AGAIN");
            kw::rt::clickButton(&form, "cmd_src_save");
        });
        EXPECT_EQ(stored(64, n, "CMV_ID"), c.stored);
        EXPECT_EQ(stored(64, n, "CMREGARD"), "CALL AGAIN");
    }
}

TEST_F(ItemEditorTest, RefreshThrowsAwayTheTypingAndKeepsTheEditorOpen)
{
    const uint32_t n = addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine", "QEL", "Bring samples");
    loadItem(n);
    edit([](kw::rt::Form& form) {
        EXPECT_EQ(form.findChild<QPlainTextEdit*>("edtMemo")->toPlainText(), "Bring samples");
        type(form, "txtRegarding", "CHANGED");
        form.findChild<QPlainTextEdit*>("edtMemo")->setPlainText("Other memo");
        // Refresh has to bring back the line box and the memo alike, both from the values the item
        // had when the editor opened.
        kw::rt::clickButton(&form, "cmd_src_refresh");
        EXPECT_FALSE(form.isReleased());
        EXPECT_EQ(form.findChild<QLineEdit*>("txtRegarding")->text(), "FIRST CALL");
        EXPECT_EQ(form.findChild<QPlainTextEdit*>("edtMemo")->toPlainText(), "Bring samples");
        type(form, "txtRegarding", "CHANGED AGAIN");
        kw::rt::clickButton(&form, "cmd_src_cancel");
        EXPECT_TRUE(form.isReleased());
    });
    EXPECT_EQ(stored(64, n, "CMREGARD"), "FIRST CALL");
    // Cancel must also leave the variables as loaded, not just the record; the caller goes on
    // using them after the editor closes.
    EXPECT_EQ(global("cmregard"), "FIRST CALL");
    EXPECT_EQ(global("u_id"), "_U1");
}

TEST_F(ItemEditorTest, TheCalendarsEditorKeepsTheTimeAsTypedThePickListsInLowerCase)
{
    const uint32_t n = addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine");
    loadItem(n);
    edit([](kw::rt::Form& form) {
        type(form, "txtTime", "10:30PM");
        kw::rt::clickButton(&form, "cmd_src_save");
    });
    EXPECT_EQ(stored(64, n, "CMTIME"), "10:30pm");

    // schedarray reads these switches, so they are set before it runs: gcpressedall takes in items
    // of every date, and sch1 to sch4 turn on the four kinds.
    globals().setPublic("gcpressedall", Value::logical(true));
    for (const char* flag : {"sch1", "sch2", "sch3", "sch4"})
        globals().setPublic(flag, Value::logical(true));
    kw::core::callProcedure("schedarray");
    // The hook goes by the name of the form itself, here frm_xxecmxxx, while doForm below is given
    // xxecmxxx.
    hook.expect("frm_xxecmxxx", [](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Call");
        // Save is enabled here before anything is typed, unlike in the add editor, which opens
        // with it disabled.
        EXPECT_TRUE(form.findChild<QWidget*>("cmd_src_save")->isEnabled());
        type(form, "txtTime", "11:45PM");
        kw::rt::clickButton(&form, "cmd_src_save");
    });
    kw::rt::DoFormOptions o;
    // The first argument is the item's position in the schedule, counted from 1.
    o.args = {num(1), Value::logical(true)};
    kw::core::programRuntime().forms.doForm("xxecmxxx", std::move(o));
    EXPECT_EQ(stored(64, n, "CMTIME"), "11:45PM");
}

TEST_F(ItemEditorTest, ACalendarEditReachesTheLinksOfTheItemsCustomer)
{
    const uint32_t mine = addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine");
    addItem("_C2", "_U2", 1, today(), "10:00am", "THEIR CALL", "Bayside", "ABC");
    addItem("_M1", "_U1", 2, today(), "11:00am", "A MEETING", "Alpine");
    // One link row carries a call in its NC fields and a meeting in its NM fields. Both are filled
    // here, so the test can see that editing the call leaves the meeting's part alone.
    const uint32_t myRow = appendRow(62, {{"U_ID", text("_U1")},
                                          {"NC_ID", text("_C1")},
                                          {"NCDATE", date(today())},
                                          {"NCTIME", text(" 9:00am")},
                                          {"NCREGARD", text("FIRST CALL")},
                                          {"NM_ID", text("_M1")},
                                          {"NMREGARD", text("A MEETING")}});
    const uint32_t theirRow =
        appendRow(62, {{"U_ID", text("_U2")}, {"NC_ID", text("_C2")}, {"NCREGARD", text("THEIR CALL")}});
    // The current customer's links are also held in global variables; they start equal to myRow so
    // that a change in them can be told from a leftover.
    kw::core::setGlobal("nc_id", text("_C1"));
    kw::core::setGlobal("ncregard", text("FIRST CALL"));
    kw::core::setGlobal("nmregard", text("A MEETING"));
    globals().setPublic("gcpressedall", Value::logical(true));
    for (const char* flag : {"sch1", "sch2", "sch3", "sch4"})
        globals().setPublic(flag, Value::logical(true));
    kw::core::callProcedure("schedarray");

    const auto editRow = [this](int position, const char* subject, const char* time) {
        // Capturing the parameters by reference is sound because doForm runs the step before
        // editRow returns.
        hook.expect("frm_xxecmxxx", [&](kw::rt::Form& form) {
            type(form, "txtRegarding", subject);
            type(form, "txtTime", time);
            type(form, "txtDate", "12/24/2026");
            kw::rt::clickButton(&form, "cmd_src_save");
        });
        kw::rt::DoFormOptions o;
        o.args = {num(position), Value::logical(true)};
        kw::core::programRuntime().forms.doForm("xxecmxxx", std::move(o));
    };
    editRow(1, "FIRST CALL MOVED", " 3:15pm");
    EXPECT_EQ(stored(64, mine, "CMREGARD"), "FIRST CALL MOVED");
    EXPECT_EQ(stored(62, myRow, "NCREGARD"), "FIRST CALL MOVED");
    EXPECT_EQ(stored(62, myRow, "NCTIME"), " 3:15pm");
    EXPECT_EQ(stored(62, myRow, "NCDATE"), std::to_string(day(2026, 12, 24)));
    EXPECT_EQ(stored(62, myRow, "NMREGARD"), "A MEETING");
    // The main window's links follow the current customer's row.
    EXPECT_EQ(global("ncregard"), "FIRST CALL MOVED");
    EXPECT_EQ(global("ncdate"), std::to_string(day(2026, 12, 24)));

    // Another customer's item: its row follows, the current links stay.
    editRow(2, "THEIR CALL MOVED", " 4:00pm");
    // Position 2 still means _C2, because the array keeps the order it had before the first edit.
    // Rebuilt in between, it would put _C1 last, on 12/24, and position 2 would be the meeting.
    EXPECT_EQ(stored(62, theirRow, "NCREGARD"), "THEIR CALL MOVED");
    EXPECT_EQ(global("ncregard"), "FIRST CALL MOVED");
    EXPECT_EQ(global("u_id"), "_U1");
    EXPECT_EQ(stored(64, 2, "CMV_ID"), "ABC");
}

TEST_F(ItemEditorTest, FromALibraryCalendarANewItemTakesTheCustomerListsRow)
{
    globals().dimension("xxclients", 2, 3, kw::rt::VarScope::Public);
    globals().setElement("xxclients", 1, 1, text("Alpine Outfitters of the Northern Rocky Mountains"));
    globals().setElement("xxclients", 2, 1, text("Bayside Sports"));
    // xxn is the chosen row of xxclients; the saved name comes from that row, not from the current
    // ship-to name set in SetUp.
    globals().setPublic("xxn", num(1));
    blankItem();
    // Set after blankItem, whose blank scatter would clear it. contype stays 1, so the stored type
    // 2 below shows that the kind is taken from cmtype here.
    kw::core::setGlobal("cmtype", num(2));
    edit(
        [](kw::rt::Form& form) {
            type(form, "txtRegarding", "FROM THE LIBRARY");
            kw::rt::clickButton(&form, "cmd_src_save");
        },
        {Value::logical(true)});
    ASSERT_EQ(area(64).reccount(), 1u);
    EXPECT_TRUE(std::regex_match(stored(64, 1, "CM_ID"), std::regex("_[0-9A-Z]{5}")));
    // The name is cut to 30 characters, which ends it after "North".
    EXPECT_EQ(stored(64, 1, "CMNNAME"), "Alpine Outfitters of the North");
    EXPECT_EQ(stored(64, 1, "CMTYPE"), "2");
    EXPECT_EQ(stored(64, 1, "CMREGARD"), "FROM THE LIBRARY");
}

} // namespace
} // namespace kw::test
