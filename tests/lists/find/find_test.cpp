// The Find dialog over each kind of list: a list box over an array (through
// dollarfind, with the column mask), over a cursor (f1 only, no wrap), a
// grid (cell by cell into the next record) and a list view; the text kept
// in gcSearchString, the pad that shows it, and the pads that open it.
#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/lst_base.h"
#include "core/keys_discipline/find_pads.h"
#include "lists/tagging/tagging_fixture.h"
#include "support/base_form_demo.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// The list screen: the definition id in array_id, as the pick form keeps it.
class ListScreen : public kw::rt::Form {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER arrayId)

public:
    ListScreen()
    {
        setObjectName("frm_pick");
        setModal(false);
        resize(420, 300);
    }
    // The key under which SetUp files the definition of xxtest; the property makes it readable on
    // the form as array_id.
    QString arrayId = "_TEST00001";
};

// showList puts a list on a screen, find opens the dialog over a control and types into it, and
// the tests then read where the control stands. Changes made by a hit are collected in changes.
class FindDialog : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        writeDemoTables(home_); // the field rights the dialog's buttons ask
        notFoundTexts();
        // Names the array, the variable holding the current row, the variable holding the row
        // count, and the number of columns. The values set below must agree with the array: row 1
        // of 5.
        definitions["_TEST00001"] = {"xxtest", "m.xxte", "m.note", 2};
        array("xxtest", {{chars("Alpine Outfitters"), chars("Denver")},
                         {chars("Bayside Sports"), chars("Monterey")},
                         {chars("Cedar Ridge"), chars("Denver")},
                         {chars("Delta Trail"), chars("Boise")},
                         {chars("Evergreen Supply"), chars("Bend")}});
        current(definitions["_TEST00001"]);
        set("xxte", Value::numeric(1, 0));
        set("note", Value::numeric(5, 0));
        set("intocursor", Value::logical(false));
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        // The screen owns the list box and any grid or list view a test adds, so they all go here,
        // while the runtime they use is still up. After this the list pointer must not be used.
        host.reset();
        TaggingTest::TearDown();
    }
    static Value chars(const char* s) { return Value::character(s); }

    // The list screen with its list box, shown.
    kw::classes::lst_base* list = nullptr;
    std::unique_ptr<ListScreen> host;
    // Shows the list over the array, or with cursor set over the alias xxclients, which the test
    // must have created beforehand.
    void showList(bool cursor = false)
    {
        host = std::make_unique<ListScreen>();
        // Owned by the host through its parent, so it is never deleted directly.
        list = new kw::classes::lst_base(host.get(), "lst_list");
        list->setGeometry(10, 10, 400, 200);
        list->setListColumns(2);
        if (cursor) {
            list->setRowSourceType(kw::classes::ListBox::AliasSource);
            list->setRowSource("xxclients");
        } else {
            list->setRowSource("xxtest");
        }
        list->onChange([this] { changes.push_back(list->listIndex()); });
        std::vector<Value> none;
        host->create(none);
        host->Show();
        list->Requery();
        // Setting the row from code does not run the change handler: the column mask test expects
        // changes to hold its one hit and nothing from here.
        list->setListIndex(1);
        set("xxpckxxx", kw::rt::objectValue(host.get()));
    }

    // Opens the dialog as the pads do; a Find types the text and presses Enter.
    void find(QObject* control, const char* kind, int startRow, bool again, const char* typed = nullptr,
              std::vector<Value> more = {})
    {
        // The arguments go by position: control, kind of control ("L" list box, "G" grid, "V" list
        // view), start row, Find Again, then the flag that keeps the text off the menu, and the
        // column mask.
        std::vector<Value> args{kw::rt::objectValue(control), chars(kind), Value::numeric(startRow, 0)};
        // Anything in more comes after the Find Again flag, so that flag has to be passed even
        // when it is false. Otherwise the first extra value would be taken for it.
        if (again || !more.empty())
            args.push_back(Value::logical(again));
        for (const Value& v : more)
            args.push_back(v);
        // Without a typed text no dialog step is queued: Find Again searches for the text kept
        // from the last Find and waits for no input.
        if (typed)
            hook.expect("frm_xxfind", [typed](kw::rt::Form& f) {
                auto* box = f.findChild<QComboBox*>("cboSearchString");
                ASSERT_NE(box, nullptr);
                // Real key presses rather than setText, so the dialog reacts to the edit as it
                // does for a user, and Enter then starts the search.
                QTest::keyClicks(box->lineEdit(), typed);
                QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            });
        kw::rt::DoFormOptions o;
        o.nameVar = "xxfind";
        o.args = std::move(args);
        program().forms.doForm("xxfind", std::move(o));
    }
    // The message boxes shown, by key: the not-found texts.
    void notFoundTexts()
    {
        // The first two texts are the ones the steps look for: "No row holds" when the text is
        // nowhere to be found, "No further rows" when Find Again has nothing below. In the
        // prompts, \< marks the access key.
        messages({{"_02C0TQP76", "Find", "No row holds that text."},
                  {"_02C0TNXN8", "Find", "No further rows hold that text."},
                  {"_02C0TAE3E", "Find", "Find"},
                  {"_02C0TD3UJ", "Text to search for:", "Text to \\<search for:"},
                  {"_02C0THS1N", "Find", "\\<Find"},
                  {"_SAP15HBZ2", "Cancel", "\\<Cancel"}});
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<int> changes;
};

TEST_F(FindDialog, FindAndFindAgainOverAListArray)
{
    showList();
    struct Step {
        const char* what;
        int from;
        bool again;
        const char* typed; // Find types it; Find Again uses the last text
        int row;           // the list's row afterwards
        const char* box;   // the message shown, if any
    };
    // The order matters, since a Find Again step searches for whatever the last Find step typed.
    // For example "e" is found in row 1, Find Again from row 1 reaches "Bayside Sports" in row 2,
    // and from row 5 it starts over and stops at row 1.
    const Step steps[] = {
        {"lower case finds mixed case", 1, false, "bay", 2, nullptr},
        {"Find looks at the first row too", 3, false, "alpine", 1, nullptr},
        {"Find Again from the first row tells as Find does", 1, true, nullptr, 1, "No row holds"},
        {"a text in every other row", 1, false, "e", 1, nullptr},
        {"Find Again from the row after", 1, true, nullptr, 2, nullptr},
        {"Find Again on the last row starts again at the top", 5, true, nullptr, 1, nullptr},
        {"only rows above hold it: no wrap", 4, false, "cedar", 3, nullptr},
        {"Find Again does not wrap", 3, true, nullptr, 3, "No further rows"},
        {"not found at all", 3, false, "zebra", 3, "No row holds"},
        {"a second column is not searched without the mask", 3, false, "boise", 3, "No row holds"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        list->setListIndex(s.from);
        if (s.box)
            ui_->expectBox(kw::rt::answer::Ok, s.box);
        // Find starts at row 1 wherever the list stands, which is how "cedar" typed on row 4
        // reaches row 3. Only Find Again goes on from the current row.
        find(list, "L", s.again ? s.from : 1, s.again, s.typed);
        EXPECT_EQ(list->listIndex(), s.row);
    }
}

TEST_F(FindDialog, TheColumnMaskSearchesFurtherColumnsAndAHitRunsTheChangeHandling)
{
    showList();
    // The mask has one digit for each column, so "11" adds the city column and "boise" is found in
    // row 4. Without the mask, the same text is not found in the test above.
    find(list, "L", 1, false, "boise", {Value::logical(false), chars("11")});
    EXPECT_EQ(list->listIndex(), 4);
    EXPECT_EQ(changes, std::vector<int>{4});
    EXPECT_EQ(number("xxte"), 4); // the list pointer
}

TEST_F(FindDialog, TheTextIsKeptInGcSearchStringAndShownOnTheMenuUnlessTheFlagSaysNo)
{
    showList();
    // The variable does not exist until the first search creates it.
    EXPECT_FALSE(globals().exists("gcSearchString"));
    set("xx", chars("m.xxother"));
    // With the flag true the text is still kept for Find Again, but no pad is added to the menu.
    find(list, "L", 1, false, "Delta", {Value::logical(true)});
    EXPECT_EQ(text("gcSearchString"), "Delta");
    EXPECT_TRUE(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.empty());
    EXPECT_EQ(text("xx"), "m.xxother"); // the search made the list's definition current; closing gives it back
    // Leaving the flag out means the text is shown.
    find(list, "L", 1, false, "Cedar");
    ASSERT_FALSE(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.empty());
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.back().name, "THESEARCHSTRING");
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.back().prompt, "Cedar");
    EXPECT_EQ(list->listIndex(), 3);
    // The variable the form was opened under still holds a reference, but the form behind it is
    // gone.
    EXPECT_EQ(program().globals.get("xxfind").objectRef()->alive(), false);
}

TEST_F(FindDialog, FindWaitsForATextAndCancelCloses)
{
    showList();
    hook.expect("frm_xxfind", [](kw::rt::Form& f) {
        auto* find = f.findChild<QWidget*>("cmdFind");
        auto* box = f.findChild<QComboBox*>("cboSearchString");
        EXPECT_FALSE(find->isEnabled());
        // Blanks alone do not count as a text: the button stays disabled and Enter leaves the
        // dialog open. The "x" typed later follows these blanks, and that is enough to enable it.
        QTest::keyClicks(box->lineEdit(), "   ");
        EXPECT_FALSE(find->isEnabled());
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(f.isReleased());
        QTest::keyClicks(box->lineEdit(), "x");
        EXPECT_TRUE(find->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_cancel");
        EXPECT_TRUE(f.isReleased());
    });
    // Opened directly rather than through find, which would type a text and press Enter.
    kw::rt::DoFormOptions o;
    o.nameVar = "xxfind";
    o.args = {kw::rt::objectValue(list), chars("L"), Value::numeric(1, 0)};
    program().forms.doForm("xxfind", std::move(o));
    EXPECT_EQ(list->listIndex(), 1);
}

TEST_F(FindDialog, AListCursorIsSearchedInF1OnlyAndDoesNotWrap)
{
    cursor("xxclients", 20, {"Alpha", "Beta", "Gamma", "Betamax"});
    // Puts a text outside f1, so that the last search can show that f3 is not looked at.
    kw::rt::workAreas().at(1050).replace("f3", chars("Zulu"));
    set("intocursor", Value::logical(true));
    showList(true);
    find(list, "L", 1, false, "beta");
    EXPECT_EQ(list->listIndex(), 2);
    // A hit moves the cursor's record as well as the list row, and the two must stay in step.
    EXPECT_EQ(kw::rt::workAreas().at(1050).recno(), 2u);
    find(list, "L", 2, true);
    EXPECT_EQ(list->listIndex(), 4);
    ui_->expectBox(kw::rt::answer::Ok, "No further rows");
    // Row 4 is the last one. Over an array, Find Again would start at the top from here and stop
    // at "Beta" in row 2; over a cursor it reports that there are no further rows.
    find(list, "L", 4, true);
    EXPECT_EQ(list->listIndex(), 4);
    EXPECT_EQ(kw::rt::workAreas().at(1050).recno(), 4u); // the cursor stays on the row shown
    ui_->expectBox(kw::rt::answer::Ok, "No row holds");
    find(list, "L", 1, false, "zulu"); // in f3 only
}

TEST_F(FindDialog, AGridIsSearchedCellByCellIntoTheNextRecord)
{
    kw::rt::cursorFromRows(kw::rt::workAreas(), 30, "lin",
                           {field("CODE", 'C', 4), field("NAME", 'C', 20), field("CITY", 'C', 12)},
                           {{chars("B1"), chars("Bend Outdoor"), chars("Denver")},
                            {chars("B2"), chars("Cascade"), chars("Bend")},
                            {chars("B3"), chars("Trail"), chars("Salem")}});
    showList();
    auto* grid = new kw::classes::grd_base(host.get(), "grd_lines");
    grid->setGeometry(10, 10, 400, 200);
    grid->setRecordSource("lin");
    grid->addColumn("code", "Code");
    grid->addColumn("name", "Name");
    grid->addColumn("city", "City");
    // A widget added to a parent that is already visible stays hidden until it is shown itself.
    grid->show();
    grid->Refresh();
    struct Step {
        int row, column; // where the cursor stands before
        bool again;
        const char* typed;
        int foundRow, foundColumn;
        const char* box;
    };
    // Cells are read left to right and then on into the next record. Find Again for "bend" from
    // row 1, column 2 passes "Denver", "B2" and "Cascade" before it stops at "Bend" in row 2,
    // column 3. The last step repeats "denver" from the step before it.
    const Step steps[] = {
        {1, 1, false, "bend", 1, 2, nullptr},    // the cell after the active one
        {1, 2, true, nullptr, 2, 3, nullptr},    // then on into the next record
        {1, 3, false, "cascade", 2, 2, nullptr}, // from the last column: the next record's first
        {2, 3, false, "denver", 2, 3, "No row"}, // above: not found, the cell stays
        {3, 1, true, nullptr, 3, 1, "No further"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed ? s.typed : "again");
        grid->ActivateCell(s.row, s.column);
        if (s.box)
            ui_->expectBox(kw::rt::answer::Ok, s.box);
        // Find passes start row 1 here too, but a grid goes on from its active cell: "denver" in
        // record 1 is not found from row 2.
        find(grid, "G", s.again ? s.row : 1, s.again, s.typed);
        EXPECT_EQ(grid->activeRow(), s.foundRow);
        EXPECT_EQ(grid->activeColumn(), s.foundColumn);
        EXPECT_EQ(kw::rt::workAreas().at(30).recno(), static_cast<uint32_t>(s.foundRow));
    }
}

TEST_F(FindDialog, AListViewIsSearchedInEveryColumnToTheLastRow)
{
    kw::rt::cursorFromRows(kw::rt::workAreas(), 31, "lvc", {field("F1", 'C', 12), field("F2", 'C', 12)},
                           {{chars("one"), chars("x")}, {chars("two"), chars("y")}, {chars("three"), chars("Needle")}});
    showList();
    auto* lv = new kw::rt::ListView(host.get());
    lv->setGeometry(10, 10, 400, 200);
    lv->setControlSource("lvc");
    lv->addColumns(2);
    lv->column(1)->sources()->setTextSource("f1");
    lv->column(2)->sources()->setTextSource("f2");
    lv->requery();
    lv->show();
    // The text stands in the second column of the third row and in mixed case, so one search
    // covers the further column, the last row and the ignored case.
    find(lv, "V", 1, false, "NEEDLE");
    EXPECT_EQ(lv->highlightedRow(), 3);
    ui_->expectBox(kw::rt::answer::Ok, "No further");
    // The only match is the row it starts from, so a search that wrapped round would find it again
    // instead of showing the message.
    find(lv, "V", 3, true);
    EXPECT_EQ(lv->highlightedRow(), 3);
    lv->setHighlightedRow(1);
    find(lv, "V", 1, true); // Find Again from the first row finds the third
    EXPECT_EQ(lv->highlightedRow(), 3);
}

TEST_F(FindDialog, ThePadsOfTheListScreenOpenIt)
{
    showList();
    kw::core::pick_mnu();
    set("gcSearchString", chars(""));
    // Makes sure no text is kept from before, so the text that Find Again uses below can come only
    // from this dialog.
    globals().release("gcSearchString");
    // Has to be queued before the pad is chosen, because choosePad runs the whole dialog and
    // returns after it has closed.
    hook.expect("frm_xxfind", [](kw::rt::Form& f) {
        EXPECT_FALSE(kw::rt::menus().isPadEnabled(kw::rt::kSystemMenu, kw::core::kFindPad)); // while it is open
        auto* box = f.findChild<QComboBox*>("cboSearchString");
        QTest::keyClicks(box->lineEdit(), "evergreen");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(kw::rt::menus().choosePad(kw::rt::kSystemMenu, kw::core::kFindPad));
    EXPECT_EQ(list->listIndex(), 5);
    EXPECT_TRUE(kw::rt::menus().isPadEnabled(kw::rt::kSystemMenu, kw::core::kFindAgainPad));
    // Moved off the hit, so that reaching row 5 again proves the shortcut searched for the kept
    // "evergreen".
    list->setListIndex(1);
    ASSERT_TRUE(kw::rt::menus().dispatchShortcut("CTRL+G"));
    EXPECT_EQ(list->listIndex(), 5);
}

} // namespace
} // namespace kw::test

#include "find_test.moc"
