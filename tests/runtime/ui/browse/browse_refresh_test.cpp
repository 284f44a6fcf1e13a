// The grid reads its rows again: when code run from it changes the table's
// rows or filter, and when it is asked to refresh.
#include "tests/runtime/ui/browse/browse_fixture.h"

#include "runtime/ui/object_ref.h"

namespace kw::rt::test {
namespace {

using Pos = std::pair<uint32_t, int>;

std::vector<uint32_t> shownRows(BrowseGrid& grid)
{
    // Record numbers from top to bottom as the grid shows them, so a test sees both which rows are
    // hidden and their order.
    std::vector<uint32_t> rows;
    for (int r = 0; r < grid.model()->rows(); ++r)
        rows.push_back(grid.model()->recno(r));
    return rows;
}

std::string shown(BrowseGrid& grid, uint32_t recno, int col)
{
    // Looks the row up by record number each time, since a record's row changes when rows above it
    // are hidden.
    const QModelIndex idx = grid.model()->index(grid.model()->rowOf(recno), col);
    return grid.model()->data(idx, Qt::DisplayRole).toString().toStdString();
}

TEST_F(BrowseTest, AFilterSetFromTheGridHidesTheCursorsRowAndTheCursorGoesOnUnderTheRules)
{
    in.runLines("ON KEY LABEL F7 SET FILTER TO scode <> 'A200'");
    openGrid(sizeRun());
    click(3, 4);
    // Drops what the click asked, so the log holds only the questions that follow the new filter.
    log.clear();
    press(Qt::Key_F7);
    EXPECT_EQ(shownRows(*grid), (std::vector<uint32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(at(), (Pos{4, 4})); // the row that took its place, entered under its rules
    // The row rule is asked before the cell's When, and both see the key that ran the binding: F7
    // gives -6. Nothing was typed, so no Valid runs.
    EXPECT_EQ(log, (std::vector<std::string>{"row 4", "when 4.4 k-6"}));
    press(Qt::Key_Up);
    // Up passes straight from record 4 to 2, as record 3 is hidden.
    EXPECT_EQ(at(), (Pos{2, 4}));
}

TEST_F(BrowseTest, RowsAppendedFromTheGridAreShownAndTheCursorKeepsItsRecord)
{
    in.runLines("ON KEY LABEL F8 DO addline");
    // APPEND BLANK moves the area to the new record, so the routine notes its place first and goes
    // back to it at the end.
    reg.add("ADDLINE", in.programRoutine(in.compile("m.here = RECNO()\r\n"
                                                    "APPEND BLANK\r\n"
                                                    "REPLACE zord WITH '2', scode WITH 'A400'\r\n"
                                                    "GO m.here",
                                                    "ADDLINE")));
    openGrid(sizeRun());
    click(4, 2);
    press(Qt::Key_F8);
    EXPECT_EQ(shownRows(*grid), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(at(), (Pos{4, 2}));
    EXPECT_EQ(shown(*grid, 7, 0), "A400");
}

TEST_F(BrowseTest, RefreshShowsWhatCalculatedColumnsReadFromElsewhere)
{
    g.setPublic("season", Value::character("SS"));
    BrowseOptions o = sizeRun();
    BrowseColumn label;
    label.expression = "m.season + '-' + scode";
    label.header = "Line";
    // Goes in after the style, so column 1 is now the label and the size cells stand one further
    // right.
    o.columns.insert(o.columns.begin() + 1, label);
    openGrid(o);
    EXPECT_EQ(shown(*grid, 2, 1), "SS-A100");
    g.setPublic("season", Value::character("FW"));
    EXPECT_EQ(shown(*grid, 2, 1), "SS-A100"); // kept until the table changes or the grid refreshes
    // Gives program code a name for the grid, through which the next line calls its Refresh
    // method.
    g.setPublic("oSizeRun", objectValue(grid.get()));
    in.runLines("oSizeRun.Refresh()");
    EXPECT_EQ(shown(*grid, 2, 1), "FW-A100");
    // The label row has a blank style, which leaves only the prefix; it also shows that rows away
    // from the one checked above are worked out again.
    EXPECT_EQ(shown(*grid, 1, 1), "FW-");
}

} // namespace
} // namespace kw::rt::test
