// The list boxes: rows from an array and from a cursor, the highlighted row
// kept in the bound global, the change handling, greyed rows, and the first
// row taken on entry.
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_base.h"
#include "controls_fixture.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives a list box bound to the global gn_list_line, with its rows taken from the public array
// xxcm or, in one test, from a cursor. Each test calls showList first, since list and other are
// null until then. Data goes both ways through the global: keys and code that set a row write it,
// and onRefresh reads the row back from it.
class ListBoxes : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        globals().dimension("xxcm", 3, 3, kw::rt::VarScope::Public);
        // The doubled backslash is one character in the text, the mark that greys row 2. The third
        // column stays outside the two that showList displays by default.
        const char* rows[3][3] = {{"Alpine", "1", "_A1"}, {"\\Closed: Bay", "2", "_A2"}, {"Cedar", "3", "_A3"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                globals().setElement("xxcm", r + 1, c + 1, chars(rows[r][c]));
        set("gn_list_line", num(0));
    }
    kw::classes::lst_base* list = nullptr;
    kw::classes::txt_base* other = nullptr;
    void showList(int columns = 2)
    {
        show([&](kw::rt::Form& f) {
            other = new kw::classes::txt_base(&f, "txt_other");
            other->setGeometry(10, 10, 100, 24);
            list = new kw::classes::lst_base(&f, "lst_list");
            list->setRowSource("xxcm");
            list->setListColumns(columns);
            list->setColumnWidths("120,40");
            list->setControlSource("m.gn_list_line");
            list->setGeometry(10, 50, 300, 150);
        });
        // Comes after the source and the column count are set, so that the rows are loaded with
        // both in place.
        list->Requery();
    }
};

TEST_F(ListBoxes, RowsOfTheArrayWithGreyedRowsShownWithoutTheirMark)
{
    showList();
    ASSERT_EQ(list->listCount(), 3);
    // Qt counts items and columns from 0, List from 1: topLevelItem(1)->text(0) and List(2, 1) are
    // the same cell, once without its mark and once with it.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Closed: Bay");
    EXPECT_EQ(list->List(2, 1), "\\Closed: Bay");
    EXPECT_EQ(list->List(3, 2), "3");
    EXPECT_EQ(list->columnWidth(0), 120);
    EXPECT_NE(list->topLevelItem(1)->foreground(0).color(), list->topLevelItem(0)->foreground(0).color());
}

TEST_F(ListBoxes, TheUsersMoveIsKeptInTheSourceAndRunsTheChangeHandling)
{
    showList();
    std::vector<int> seen;
    // Attached before the list gets the focus, so a change reported for the row taken on entry
    // would show up as a leading 1 in seen.
    list->onChange([&] { seen.push_back(list->listIndex()); });
    list->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->listIndex(), 1); // the first row on entry
    EXPECT_EQ(number("gn_list_line"), 1);
    // Two keys go from row 1 to 2 to 3; the greyed row is a stop like the others, hence the 2 in
    // seen.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->listIndex(), 3);
    EXPECT_EQ(number("gn_list_line"), 3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));

    // Code that sets the row runs no change handling; the source follows.
    kw::rt::setObjectProperty(list, "ListIndex", num(1));
    EXPECT_EQ(number("gn_list_line"), 1);
    EXPECT_EQ(seen.size(), 2u);
    // A refresh takes the row from the source.
    set("gn_list_line", num(2));
    list->onRefresh();
    EXPECT_EQ(list->listIndex(), 2);
}

TEST_F(ListBoxes, AListWithARowHighlightedKeepsItOnEntry)
{
    showList();
    set("gn_list_line", num(3));
    // Gives the list row 3 before it is entered; with no row highlighted, entry would take row 1.
    list->onRefresh();
    list->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->listIndex(), 3);
}

TEST_F(ListBoxes, ACursorListShowsItsRecordsAndKnowsWhichRecordARowIs)
{
    kw::rt::cursorFromRows(kw::rt::workAreas(), 1008, "xxclients", {field("F1", 'C', 12), field("F2", 'N', 4)},
                           {{chars("Alpha"), num(7)}, {chars("Beta"), num(8)}});
    showList();
    // The array rows are loaded by now. Type and name are both changed before Requery, which then
    // replaces the three rows with two records.
    list->setRowSourceType(kw::classes::ListBox::AliasSource);
    list->setRowSource("xxclients");
    list->Requery();
    ASSERT_EQ(list->listCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "8");
    EXPECT_EQ(list->recordOf(2), 2u);
    EXPECT_TRUE(list->isCursorList());
}

TEST_F(ListBoxes, TheHeightShowsWholeRowsOnly)
{
    showList();
    const int row = list->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    const int frame = 2 * list->frameWidth();
    // With a row of 20 and a frame of 2 this asks for 112 and gets 102: the half row is dropped,
    // the frame is kept.
    list->resize(300, 5 * row + row / 2 + frame);
    EXPECT_EQ(list->height(), 5 * row + frame);
    list->resize(300, row / 3 + frame);
    EXPECT_EQ(list->height(), row + frame); // one row at least
}

} // namespace
} // namespace kw::test
