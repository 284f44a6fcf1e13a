// conscreen and the pick list xxpickcm with the add / modify / delete
// routine amd: which link the customer's contact-link row keeps after OK,
// Clear and Cancel, and the buttons' states around Add, Modify and Delete.
#include "calendar_fixture.h"
#include "core/messages/messages.h"

#include <QApplication>
#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

// Types into a box of a form. The signal is sent by hand because setText does not send textEdited.
// The function returns void so that ASSERT_NE can leave it when the box is missing.
void type(kw::rt::Form& form, const char* box, const QString& text)
{
    auto* line = form.findChild<QLineEdit*>(box);
    ASSERT_NE(line, nullptr) << box;
    line->setText(text);
    emit line->textEdited(line->text());
}

// Runs the pick list for one current customer. Work area 64 holds the items and area 62 the
// customer's link row, which carries an id and copies of the item's values for each kind. The
// tests compare the two after the form has closed.
class ContactPickTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        // The sold-to and ship-to names differ, so a test can tell which of them goes into a new
        // item.
        makeCurrent("_U1", "Alpine Outfitters", "Alpine Ship Dock");
    }

    void pick(int kind, kw::rt::FormTestHook::Step step)
    {
        // The step is queued first, since conscreen does not return until the pick form is closed.
        hook.expect("frm_xxpickcm", std::move(step));
        kw::core::callProcedure("conscreen", {num(kind)});
    }
    static bool enabled(kw::rt::Form& form, const char* name) { return control(form, name)->isEnabled(); }
    static std::string states(kw::rt::Form& form)
    {
        // One digit per button in this order: Add, Modify, Delete, OK, Cancel, Clear. "100010"
        // therefore means that just Add and Cancel can be clicked.
        std::string out;
        for (const char* b : {"cmdAdd", "cmdModify", "cmdDelete", "cmdOk", "cmdCancel", "cmdClear"})
            out += enabled(form, b) ? '1' : '0';
        return out;
    }
    // The customer's link row with its call linked to _C1 (stale copies).
    uint32_t linkedRow()
    {
        // The copies differ from the item _C1 on purpose: date, time and subject are out of date,
        // so a test can see whether OK wrote them anew or Cancel left them alone.
        const uint32_t r = appendRow(62, {{"U_ID", text("_U1")},
                                          {"NC_ID", text("_C1")},
                                          {"NCDATE", date(day(2026, 1, 1))},
                                          {"NCTIME", text(" 1:00am")},
                                          {"NCREGARD", text("OLD COPY")}});
        // The globals carry the link as well and have to agree with the row.
        kw::core::setGlobal("nc_id", text("_C1"));
        kw::core::setGlobal("ncregard", text("OLD COPY"));
        return r;
    }
    void items()
    {
        // Two calls and one meeting for the current customer and a call for another one, as
        // records 1 to 4. The list for kind 1 must therefore have two rows.
        addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine Ship Dock");
        addItem("_C2", "_U1", 1, day(2026, 12, 22), " 2:00pm", "SECOND CALL", "Alpine Ship Dock");
        addItem("_M1", "_U1", 2, today(), "11:00am", "A MEETING", "Alpine Ship Dock");
        addItem("_X1", "_U2", 1, today(), "10:00am", "ANOTHER CUSTOMER", "Bayside");
    }
};

TEST_F(ContactPickTest, ACustomerWithoutItemsOffersOnlyAddAndCancel)
{
    // The table is not empty, but its one call belongs to another customer and must not be
    // offered.
    addItem("_X1", "_U2", 1, today(), "10:00am", "ANOTHER CUSTOMER", "Bayside");
    pick(1, [this](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Calls");
        EXPECT_EQ(ui_->status(), "Schedule Calls...");
        EXPECT_EQ(rows(form, "lstCmstuff"), std::vector<std::string>{"No items on file"});
        // The message row is no item, so the list is disabled and the row cannot be chosen.
        EXPECT_FALSE(enabled(form, "lstCmstuff"));
        EXPECT_EQ(states(form), "100010");
        kw::rt::clickButton(&form, "cmdCancel");
    });
    // Cancel must not create a link row for a customer who has none, and the global used by the
    // list is gone once the form is closed.
    EXPECT_EQ(areas().at(62).reccount(), 0u);
    EXPECT_FALSE(globals().exists("xxcmstuff"));
}

TEST_F(ContactPickTest, OkOnTheLinkedItemRewritesTheLinkWithItsPresentValues)
{
    items();
    const uint32_t link = linkedRow();
    pick(1, [this](kw::rt::Form& form) {
        EXPECT_EQ(rows(form, "lstCmstuff").size(), 2u);
        // The list opens on the linked item, found by the id in the link row.
        EXPECT_EQ(control<QListWidget>(form, "lstCmstuff")->currentRow(), 0);
        EXPECT_EQ(states(form), "111111");
        hook.expect("frm_xxeditcm", [](kw::rt::Form& editor) {
            EXPECT_EQ(editor.windowTitle(), "Modify Call");
            type(editor, "txtRegarding", "FIRST CALL, MOVED");
            type(editor, "txtTime", " 4:30PM");
            kw::rt::clickButton(&editor, "cmd_src_save");
        });
        kw::rt::clickButton(&form, "cmdModify");
        // Saving closes the editor alone. The pick form stays open, and the link is not written
        // until OK.
        EXPECT_FALSE(form.isReleased());
        kw::rt::clickButton(&form, "cmdOk");
    });
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C1");
    // OK copies the item as it is now and not as it was when linked: the subject and date replace
    // the old copies, and the time typed as 4:30PM is kept in lower case.
    EXPECT_EQ(stored(62, link, "NCREGARD"), "FIRST CALL, MOVED");
    EXPECT_EQ(stored(62, link, "NCTIME"), " 4:30pm");
    EXPECT_EQ(stored(62, link, "NCDATE"), std::to_string(today()));
    EXPECT_EQ(global("ncregard"), "FIRST CALL, MOVED");
    EXPECT_EQ(global("nctime"), " 4:30pm");
    EXPECT_EQ(global("u_id"), "_U1");
}

TEST_F(ContactPickTest, ChoosingAnotherRowLinksThatOne)
{
    items();
    const uint32_t link = linkedRow();
    pick(1, [](kw::rt::Form& form) {
        auto* list = form.findChild<QListWidget*>("lstCmstuff");
        // Row 1 is _C2, the call of the next day. Selecting it and clicking OK replaces the link
        // to _C1 in the row and in the globals.
        list->setCurrentRow(1);
        kw::rt::clickButton(&form, "cmdOk");
    });
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C2");
    EXPECT_EQ(stored(62, link, "NCREGARD"), "SECOND CALL");
    EXPECT_EQ(global("nc_id"), "_C2");
    EXPECT_EQ(global("ncdate"), std::to_string(day(2026, 12, 22)));
}

TEST_F(ContactPickTest, ClearEmptiesTheKindsLinkAndKeepsTheItems)
{
    items();
    addItem("_N1", "_U1", 4, today(), " 9:00am", "A NOTE", "Alpine Ship Dock");
    // The row links a call and a note at once, so clearing the note shows that the fields of the
    // call are left untouched.
    const uint32_t link = appendRow(62, {{"U_ID", text("_U1")},
                                         {"NC_ID", text("_C1")},
                                         {"NCREGARD", text("FIRST CALL")},
                                         {"NN_ID", text("_N1")},
                                         {"NNDATE", date(today())},
                                         {"NNREGARD", text("A NOTE")}});
    kw::core::setGlobal("nn_id", text("_N1"));
    kw::core::setGlobal("nc_id", text("_C1"));
    pick(4, [](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Note");
        kw::rt::clickButton(&form, "cmdClear");
    });
    EXPECT_EQ(stored(62, link, "NN_ID"), "");
    // An empty date reads as day number 0.
    EXPECT_EQ(stored(62, link, "NNDATE"), "0");
    EXPECT_EQ(stored(62, link, "NNREGARD"), "");
    EXPECT_EQ(global("nn_id"), "");
    // The other kinds' links and the items stay.
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C1");
    // The note is record 5, after the four rows of items().
    EXPECT_EQ(stored(64, 5, "CM_ID"), "_N1");
}

TEST_F(ContactPickTest, DeletingTheLinkedItemLeavesOnlyOkWhichRemovesTheLink)
{
    items();
    const uint32_t link = linkedRow();
    pick(1, [this](kw::rt::Form& form) {
        // The first argument is the answer given to the box: 6 is Yes and 7 is No, as in the
        // Windows message box.
        ui_->expectBox(6, "Delete this item");
        kw::rt::clickButton(&form, "cmdDelete");
        EXPECT_EQ(rows(form, "lstCmstuff").size(), 1u);
        // Nothing is selected after the delete. Cancel and Clear are off as well, as the link
        // would otherwise keep pointing to the deleted item; OK without a selection empties it.
        EXPECT_EQ(control<QListWidget>(form, "lstCmstuff")->currentRow(), -1);
        EXPECT_EQ(states(form), "100100");
        kw::rt::clickButton(&form, "cmdOk");
    });
    // The count is still 4, because deleting marks the record and does not take it out of the
    // table.
    EXPECT_TRUE(areas().at(64).reccount() == 4u);
    EXPECT_EQ(stored(62, link, "NC_ID"), "");
    EXPECT_EQ(global("nc_id"), "");
}

TEST_F(ContactPickTest, EnteringTheListAfterADeleteChoosesItsFirstRow)
{
    items();
    const uint32_t link = linkedRow();
    pick(1, [this](kw::rt::Form& form) {
        ui_->expectBox(6, "Delete this item");
        kw::rt::clickButton(&form, "cmdDelete");
        // A widget receives focus events only in an active window, and it is the focus event of
        // the list that selects its first row.
        QApplication::setActiveWindow(&form);
        control(form, "lstCmstuff")->setFocus();
        // With a row selected, Modify and Delete are available again. Cancel and Clear stay off,
        // so the link must still be settled with OK, here to the remaining call _C2.
        EXPECT_EQ(states(form), "111100");
        kw::rt::clickButton(&form, "cmdOk");
    });
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C2");
}

TEST_F(ContactPickTest, CancelAfterAddKeepsTheNewItemAndTheLinkAsItWas)
{
    const uint32_t link = linkedRow();
    addItem("_C1", "_U1", 1, today(), " 9:00am", "FIRST CALL", "Alpine Ship Dock");
    pick(1, [this](kw::rt::Form& form) {
        hook.expect("frm_xxeditcm", [](kw::rt::Form& editor) {
            EXPECT_EQ(editor.windowTitle(), "Add Call");
            type(editor, "txtRegarding", "A NEW CALL");
            kw::rt::clickButton(&editor, "cmd_src_save");
        });
        kw::rt::clickButton(&form, "cmdAdd");
        EXPECT_EQ(states(form), "111111");
        EXPECT_EQ(rows(form, "lstCmstuff").size(), 2u);
        // The new item is selected, but its position depends on the order of the list, so the row
        // is looked up instead of assumed.
        const int chosen = control<QListWidget>(form, "lstCmstuff")->currentRow();
        EXPECT_NE(rows(form, "lstCmstuff")[static_cast<size_t>(chosen)].find("A NEW CALL"), std::string::npos);
        kw::rt::clickButton(&form, "cmdCancel");
    });
    // The editor has saved the new item already, so Cancel does not take it back. What Cancel
    // drops is the choice: the link keeps its id and even its old copy of the subject.
    EXPECT_EQ(areas().at(64).reccount(), 2u);
    EXPECT_EQ(stored(64, 2, "CMREGARD"), "A NEW CALL");
    EXPECT_EQ(stored(64, 2, "CMTYPE"), "1");
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C1");
    EXPECT_EQ(stored(62, link, "NCREGARD"), "OLD COPY");
}

TEST_F(ContactPickTest, NoCommandChosenOnlyRedisplays)
{
    items();
    pick(1, [this](kw::rt::Form& form) {
        const std::string before = states(form);
        // The global amd tells the routine what to do. 0 and 4 stand for none of add, modify and
        // delete, so the buttons must come out as they were.
        for (const double action : {0.0, 4.0}) {
            kw::core::setGlobal("amd", num(action));
            kw::core::callProcedure("amd", {num(1)}); // no editor opens, nothing is asked
            EXPECT_EQ(states(form), before);
        }
        kw::rt::clickButton(&form, "cmdCancel");
    });
    area(64).go(1);
    EXPECT_FALSE(area(64).deleted());
}

TEST_F(ContactPickTest, ADeleteAnsweredNoKeepsTheItemAndTheButtons)
{
    items();
    const uint32_t link = linkedRow();
    pick(1, [this](kw::rt::Form& form) {
        // The answer 7 is No: both rows, the selection and the six buttons stay as they were
        // before the click.
        ui_->expectBox(7, "Delete this item");
        kw::rt::clickButton(&form, "cmdDelete");
        EXPECT_EQ(rows(form, "lstCmstuff").size(), 2u);
        EXPECT_EQ(control<QListWidget>(form, "lstCmstuff")->currentRow(), 0);
        EXPECT_EQ(states(form), "111111");
        kw::rt::clickButton(&form, "cmdCancel");
    });
    area(64).go(1);
    EXPECT_FALSE(area(64).deleted());
    EXPECT_EQ(stored(62, link, "NC_ID"), "_C1");
}

TEST_F(ContactPickTest, ANoteIsAddedUnderItsOwnKindAndCaption)
{
    // The customer has neither items nor a link row here, so the note is the first record, and OK
    // links it straight after it was added.
    pick(4, [this](kw::rt::Form& form) {
        hook.expect("frm_xxeditcm", [](kw::rt::Form& editor) {
            EXPECT_EQ(editor.windowTitle(), "Add Note");
            type(editor, "txtRegarding", "likes early deliveries");
            kw::rt::clickButton(&editor, "cmd_src_save");
        });
        kw::rt::clickButton(&form, "cmdAdd");
        kw::rt::clickButton(&form, "cmdOk");
    });
    // Stops the test here when no record was added, as the checks below read record 1.
    ASSERT_EQ(areas().at(64).reccount(), 1u);
    EXPECT_EQ(stored(64, 1, "CMTYPE"), "4");
    EXPECT_EQ(stored(64, 1, "U_ID"), "_U1");
    // The subject was typed in lower case and is stored in capitals. The name in the item is the
    // ship-to name and not the sold-to one.
    EXPECT_EQ(stored(64, 1, "CMREGARD"), "LIKES EARLY DELIVERIES");
    EXPECT_EQ(stored(64, 1, "CMNNAME"), "Alpine Ship Dock");
    // The id is made by the program and not known beforehand, so the global is compared with the
    // one found in the item.
    EXPECT_EQ(global("nn_id"), stored(64, 1, "CM_ID"));
    EXPECT_EQ(global("nnregard"), "LIKES EARLY DELIVERIES");
}

} // namespace
} // namespace kw::test
