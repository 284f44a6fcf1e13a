// The array list view: where its column buttons stand, how a click sorts
// the array in turn ascending and descending (rows that tie keep their
// order), what a click on an empty list does, and that the highlighted item
// stays highlighted.
#include "lists/array_listview/array_sort.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "lists/tagging/tagging_fixture.h"
#include "runtime/ui/form.h"

#include <QApplication>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Gives each test a fresh global array of five rows with a key in column 4, and the list
// definition that goes with it. build puts the column settings into public variables and shows a
// form with the list; click works a column button, and keys and arrows read back the row order and
// the buttons' state. City and amount have ties on purpose, so the key is what tells rows apart.
class ArrayListView : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        // name, city, amount, key
        array("xxfiles", {{chars("Delta"), chars("Boise"), num(20), chars("_K1")},
                          {chars("alpha"), chars("Bend"), num(5), chars("_K2")},
                          {chars("Cedar"), chars("Boise"), num(20), chars("_K3")},
                          {chars("Bravo"), chars("Aspen"), num(7), chars("_K4")},
                          {chars("Echo"), chars("Bend"), num(20), chars("_K5")}});
        // The names of the array, its pointer and its row count go with the variables set below:
        // nofi is 5 for the five rows and xxfi starts at the first. The 4 matches the array's four
        // columns.
        definitions["_OUT000001"] = {"xxfiles", "m.xxfi", "m.nofi", 4};
        current(definitions["_OUT000001"]);
        set("nofi", num(5));
        set("xxfi", num(1));
    }
    void TearDown() override
    {
        // The form goes first, so the list and its buttons are destroyed while what the base
        // fixture set up is still there.
        form.reset();
        TaggingTest::TearDown();
    }
    static Value chars(const char* s) { return Value::character(s); }
    static Value num(double d) { return Value::numeric(d, 0); }

    // A form with the list at (20, 40), built from the settings given.
    kw::lists::xxlistview* build(const char* widths, const char* prompts, const char* sorts, int listNumber = 1)
    {
        set("col_width", chars(widths));
        set("arr_prompt", chars(prompts));
        set("col_sort", chars(sorts));
        // A second build in the same test replaces the earlier form together with its list and
        // buttons, so a lookup by name finds only the new ones.
        form = std::make_unique<kw::rt::Form>();
        form->setModal(false);
        form->resize(500, 300);
        auto* l = new kw::lists::xxlistview(form.get(), listNumber == 1 ? "xxlistview1" : "xxlistview2");
        l->setProperty("numberoflistviewsonform", listNumber);
        l->setGeometry(20, 40, 400, 200);
        std::vector<Value> none;
        form->create(none);
        // arrows asks isVisible, which in Qt is true only when the parents are shown too, so
        // without this call no arrow would be seen.
        form->Show();
        return l;
    }
    kw::lists::xxlistviewbtn* button(const char* name)
    {
        auto* b = form->findChild<kw::lists::xxlistviewbtn*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void click(const char* name) { QTest::mouseClick(button(name)->label(), Qt::LeftButton); }
    // Reads the array itself and not the list's display, so it proves that the sort moved whole
    // rows in the data.
    std::vector<std::string> keys()
    {
        std::vector<std::string> out;
        kw::rt::ArrayValue& a = globals().array("xxfiles");
        for (int r = 1; r <= a.rows(); ++r)
            out.push_back(a.at(r, 4).text());
        return out;
    }
    // "+", "-" or " " for each button: the arrow it shows.
    std::string arrows(std::initializer_list<const char*> names)
    {
        std::string out;
        for (const char* n : names) {
            kw::lists::xxlistviewbtn* b = button(n);
            // A button that shows neither arrow gives a blank, so the string has one place for
            // each name, in the order asked.
            out += b->ascending()->isVisible() ? '+' : b->descending()->isVisible() ? '-' : ' ';
        }
        return out;
    }

    std::unique_ptr<kw::rt::Form> form;
};

TEST_F(ArrayListView, ButtonsStandAboveTheirColumns)
{
    struct Case {
        const char* widths;
        std::vector<std::tuple<const char*, int, int, const char*, int>> buttons; // name, left, width, caption, sort
        std::vector<const char*> none;
    };
    // In the first case each button is 3 wider than its column and begins where the one before
    // ends: 20 + 123 = 143, 143 + 83 = 226. In the second the column of width 1 gets no button,
    // and the other two are 5 wider: 20 + 125 = 145. Names keep the column's number, but captions
    // and sort columns are dealt out to the buttons made, so button 3 says City.
    const Case cases[] = {
        {"120,80,60",
         {{"xxlistviewbtn1", 20, 123, "Name", 1},
          {"xxlistviewbtn2", 143, 83, "City", 2},
          {"xxlistviewbtn3", 226, 63, "Amount", 0}},
         {}},
        {"120,1,80",
         {{"xxlistviewbtn1", 20, 125, "Name", 1}, {"xxlistviewbtn3", 145, 85, "City", 2}},
         {"xxlistviewbtn2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        // The blanks around "Name " and " City" are there to show that captions are trimmed.
        kw::lists::xxlistview* l = build(c.widths, "Name , City,Amount", "1,2,0");
        for (const auto& [name, left, width, caption, sort] : c.buttons) {
            kw::lists::xxlistviewbtn* b = button(name);
            EXPECT_EQ(b->x(), left);
            EXPECT_EQ(b->width(), width);
            EXPECT_EQ(b->y(), l->y() - 19);
            EXPECT_EQ(b->label()->text(), caption);
            EXPECT_EQ(b->ncolumn(), sort);
            EXPECT_EQ(b->label()->width(), width - 12);
            EXPECT_FALSE(b->findChild<QWidget*>("Command1")->isEnabled());
        }
        for (const char* missing : c.none)
            EXPECT_EQ(form->findChild<kw::lists::xxlistviewbtn*>(missing), nullptr);
        // The first button lists the numbers of the others, and number 2 is in it even when that
        // button was not made.
        EXPECT_EQ(button("xxlistviewbtn1")->property("clistviewbtns").toString(), "2,3");
        EXPECT_EQ(l->columnWidth(0), 120);
        // The list keeps the widths as given, without the extra the buttons get. Columns count
        // from 0 here, while List counts its rows and columns from 1.
        EXPECT_EQ(l->columnWidth(1), std::string(c.widths) == "120,1,80" ? 1 : 80);
        EXPECT_EQ(l->listCount(), 5);
    }
}

TEST_F(ArrayListView, ASecondListOnTheFormNamesItsButtonsByItsNumber)
{
    // For list number 2 the names carry the list and then the column, "xxlistviewbtn2_1"; a plain
    // "xxlistviewbtn2" is column 2 of the first list.
    build("120,80", "Name,City", "1,2", 2);
    EXPECT_NE(form->findChild<kw::lists::xxlistviewbtn*>("xxlistviewbtn2_1"), nullptr);
    click("xxlistviewbtn2_2");
    EXPECT_EQ(button("xxlistviewbtn2_2")->nsort(), 1);
}

TEST_F(ArrayListView, ClicksSortAscendingThenDescendingInTurnAndTiesKeepTheirOrder)
{
    build("120,80,60", "Name,City,Amount", "1,2,3");
    struct Step {
        const char* button;
        std::vector<std::string> keys;
        std::string arrows;
    };
    // Each step starts from the order the step before left. Descending by amount is no mere
    // reversal: the three rows with 20 stay _K1, _K3, _K5 and then come 7 and 5. The city sort
    // gives Aspen, the two Bend rows and the two Boise rows, each pair in the order it already
    // had.
    const Step steps[] = {
        {"xxlistviewbtn3", {"_K2", "_K4", "_K1", "_K3", "_K5"}, "  +"},
        {"xxlistviewbtn3", {"_K1", "_K3", "_K5", "_K4", "_K2"}, "  -"},
        {"xxlistviewbtn3", {"_K2", "_K4", "_K1", "_K3", "_K5"}, "  +"},
        {"xxlistviewbtn2", {"_K4", "_K2", "_K5", "_K1", "_K3"}, " + "},
        {"xxlistviewbtn1", {"_K4", "_K3", "_K1", "_K5", "_K2"}, "+  "}, // by bytes: "alpha" after "Echo"
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(keys(), s.keys);
        EXPECT_EQ(arrows({"xxlistviewbtn1", "xxlistviewbtn2", "xxlistviewbtn3"}), s.arrows);
    }
    // A click on another column sets this button back to 0, and the button clicked last stands at
    // 1 for ascending.
    EXPECT_EQ(button("xxlistviewbtn3")->nsort(), 0);
    EXPECT_EQ(button("xxlistviewbtn1")->nsort(), 1);
}

TEST_F(ArrayListView, TheHighlightedItemStaysHighlightedAfterASort)
{
    kw::lists::xxlistview* l = build("120,80,60", "Name,City,Amount", "1,2,3");
    // Column 4 holds the unique key by which the highlighted row can be found again. Bravo is row
    // 4 before the sort; its amount 7 is second after 5, so the index must become 2.
    l->setProperty("nkeycolumn", 4);
    l->setListIndex(4); // Bravo, _K4
    click("xxlistviewbtn3");
    EXPECT_EQ(keys()[static_cast<size_t>(l->listIndex() - 1)], "_K4");
    EXPECT_EQ(l->listIndex(), 2);
    EXPECT_EQ(l->List(2, 1), "Bravo");
    // Index 0 means that no item is highlighted, and a sort must not highlight one.
    l->setListIndex(0);
    click("xxlistviewbtn1");
    EXPECT_EQ(l->listIndex(), 0);
}

TEST_F(ArrayListView, AClickOnAnEmptyListClearsTheOtherArrowsAndSortsNothing)
{
    build("120,80,60", "Name,City,Amount", "1,2,3");
    click("xxlistviewbtn2");
    set("nofi", num(0));
    // Only the count variable is 0 now; the array still holds its five rows. The click takes away
    // the arrow of the city button but gives this one none, and the rows do not move.
    click("xxlistviewbtn3");
    EXPECT_EQ(arrows({"xxlistviewbtn1", "xxlistviewbtn2", "xxlistviewbtn3"}), "   ");
    EXPECT_EQ(button("xxlistviewbtn3")->nsort(), 0);
    EXPECT_EQ(keys(), (std::vector<std::string>{"_K4", "_K2", "_K5", "_K1", "_K3"})); // as the city sort left it
}

TEST_F(ArrayListView, AButtonWithoutASortColumnOnlyShowsItsStateAndAPendingRangeStartIsDropped)
{
    // The first column has 0 for its sort column: its button changes to state 1, yet the keys stay
    // in the order SetUp made.
    build("120,80", "Name,City", "0,2");
    set("xxcp_row", num(3));
    click("xxlistviewbtn1");
    EXPECT_EQ(button("xxlistviewbtn1")->nsort(), 1);
    EXPECT_EQ(keys(), (std::vector<std::string>{"_K1", "_K2", "_K3", "_K4", "_K5"}));
    EXPECT_EQ(number("xxcp_row"), 0);
    // With the variable gone, the next click shows that one is reset only where it exists.
    globals().release("xxcp_row");
    click("xxlistviewbtn2");
    EXPECT_FALSE(globals().exists("xxcp_row")); // range tagging is off: nothing is made
}

TEST(ArraySort, ValuesThatDoNotCompareOrderByKind)
{
    kw::rt::ArrayValue a(3, 1);
    a.at(1, 1) = Value::numeric(2, 0);
    a.at(2, 1) = Value::character("x");
    a.at(3, 1) = Value::numeric(1, 0);
    // False asks for ascending order. A text and a number cannot be compared, so the kind decides
    // and text comes first: "x", 1, 2.
    kw::lists::sortArrayRows(a, 1, false);
    EXPECT_TRUE(a.at(1, 1).isCharacter());
    EXPECT_EQ(a.at(2, 1).number(), 1);
    EXPECT_EQ(a.at(3, 1).number(), 2);
    kw::lists::sortArrayRows(a, 5, false); // no such column: nothing moves
    EXPECT_EQ(a.at(3, 1).number(), 2);
}

} // namespace
} // namespace kw::test
