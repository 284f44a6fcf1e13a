// The cursor of the browse grid under its entry rules, driven by real key
// presses and clicks.
#include "tests/runtime/ui/browse/browse_fixture.h"

namespace kw::rt::test {
namespace {

using Pos = std::pair<uint32_t, int>; // record, column (column n is size n)

struct MoveCase {
    const char* what;
    Pos from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Pos to;
};

class BrowseMoves : public BrowseTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BrowseMoves, RefusedCellsAndRowsArePassedOverInTheDirectionOfTravel)
{
    const MoveCase& c = GetParam();
    openGrid(sizeRun());
    click(c.from.first, c.from.second);
    ASSERT_EQ(at(), c.from);
    press(c.key, c.mods);
    EXPECT_EQ(at(), c.to) << c.what;
    EXPECT_TRUE(grid->cellEntered());
    // The area's pointer follows the cursor, so the bindings read its row.
    EXPECT_EQ(itt().recno(), c.to.first);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, BrowseMoves,
    ::testing::Values(
        MoveCase{"right over a cell not available", {2, 2}, Qt::Key_Right, {}, {2, 4}},
        MoveCase{"left over it", {2, 4}, Qt::Key_Left, {}, {2, 2}},
        MoveCase{"tab over it", {2, 2}, Qt::Key_Tab, {}, {2, 4}},
        MoveCase{"backtab over it", {2, 4}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 2}},
        MoveCase{"enter goes on as tab does", {2, 2}, Qt::Key_Return, {}, {2, 4}},
        MoveCase{"down over a cell not available", {2, 5}, Qt::Key_Down, {}, {4, 5}},
        MoveCase{"up over it", {4, 5}, Qt::Key_Up, {}, {2, 5}},
        MoveCase{"right at the end of a row: the next row's first cell", {2, 13}, Qt::Key_Right, {}, {3, 0}},
        MoveCase{"left at the start of a row: the previous row's last cell", {3, 0}, Qt::Key_Left, {}, {2, 13}},
        // At the ends: the label row above and the subtotal and total rows
        // below offer no size cell, so the cursor stays.
        MoveCase{"up into the refused label row", {2, 4}, Qt::Key_Up, {}, {2, 4}},
        MoveCase{"up over a refused cell, then the label row", {3, 3}, Qt::Key_Up, {}, {3, 3}},
        MoveCase{"down past the last item row", {4, 1}, Qt::Key_Down, {}, {4, 1}},
        MoveCase{"down from the units column lands on the subtotal row", {4, 13}, Qt::Key_Down, {}, {5, 13}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(BrowseTest, OpensOnTheAreasRowAndARefusedRowIsOnlyLeft)
{
    itt().goTop(); // the size-label row, which the row rule refuses
    openGrid(sizeRun());
    EXPECT_EQ(at(), (Pos{1, 0}));
    EXPECT_FALSE(grid->cellEntered());
    EXPECT_EQ(grid->keyTarget(), grid->table()); // nothing to type into
    pressText("5");
    EXPECT_EQ(cell(1, 1), "XS");
    press(Qt::Key_Up); // nothing above
    EXPECT_EQ(at(), (Pos{1, 0}));
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    EXPECT_EQ(at(), (Pos{2, 1}));
    EXPECT_TRUE(grid->cellEntered());
    EXPECT_EQ(log.front(), "row 1");
}

TEST_F(BrowseTest, TheRulesSeeTheRowTheyAreAskedAboutAndTheKeyThatMovedTheCursor)
{
    openGrid(sizeRun());
    click(2, 2);
    log.clear();
    pressText("7");
    press(Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<std::string>{"valid 2.2 k4", "when 2.3 k4", "when 2.4 k4"}));
    log.clear();
    press(Qt::Key_Down); // row 3 has size 4: no Valid, nothing was typed
    EXPECT_EQ(log, (std::vector<std::string>{"row 3", "when 3.4 k24"}));
}

TEST_F(BrowseTest, AFilterHidesRowsAndTheOrderOfTheIndexIsKept)
{
    itt().indexOn("SCODE", "SCODE", true); // descending: A300 before A100
    itt().setFilter(BoundExpr("SCODE <> 'A200'"));
    openGrid(sizeRun());
    std::vector<uint32_t> shown;
    for (int r = 0; r < grid->model()->rows(); ++r)
        shown.push_back(grid->model()->recno(r));
    EXPECT_EQ(shown, (std::vector<uint32_t>{6, 5, 4, 2, 1}));
    click(4, 4);
    log.clear();
    press(Qt::Key_Down);
    EXPECT_EQ(at(), (Pos{2, 4}));
    EXPECT_EQ(log, (std::vector<std::string>{"row 2", "when 2.4 k24"})); // the hidden row is never asked
    press(Qt::Key_Up);
    EXPECT_EQ(at(), (Pos{4, 4}));
}

// The subtotal row takes the cursor (the row rule lets it in) but none of
// its cells outside ratio entry: the cursor stands on it, in no cell. A key
// bound there opens ratio entry and types Up and Down, as the size run's F2
// does; the second row entry finds the cell open.
TEST_F(BrowseTest, ARowOfferingNoCellHoldsTheCursorUntilItsCellsOpen)
{
    BrowseOptions o = sizeRun();
    o.columns.front().when = "zord = '2'";
    o.columns.back().when = "zord = '2'";
    for (int n = 1; n <= kSizes; ++n)
        o.columns[static_cast<size_t>(n)].when =
            BrowseRule("szw(" + std::to_string(n) + ") OR (zord = '3' AND m.ratio)");
    g.setPublic("ratio", Value::logical(false));
    in.runLines("ON KEY LABEL F2 DO ratio_on");
    reg.add("RATIO_ON", in.programRoutine(in.compile("m.ratio = .T.\r\nKEYBOARD '{UPARROW}{DNARROW}'", "RATIO_ON")));
    openGrid(o);
    click(4, 5);
    press(Qt::Key_Down);
    EXPECT_EQ(at(), (Pos{5, 5}));
    EXPECT_FALSE(grid->cellEntered());
    pressText("7");
    EXPECT_EQ(cell(5, 5), "");
    press(Qt::Key_Down); // the total row below is refused: the cursor stays on the subtotal
    EXPECT_EQ(at(), (Pos{5, 5}));
    press(Qt::Key_F2);
    EXPECT_TRUE(keyboard().empty());
    EXPECT_EQ(at(), (Pos{5, 5}));
    EXPECT_TRUE(grid->cellEntered());
    // Across the end of the item row the cursor comes to the subtotal row too.
    g.setPublic("ratio", Value::logical(false));
    click(4, 13);
    press(Qt::Key_Tab);
    EXPECT_EQ(at(), (Pos{5, 0}));
    EXPECT_FALSE(grid->cellEntered());
}

TEST_F(BrowseTest, AClickOnARefusedCellLeavesTheCursorWhereItWas)
{
    openGrid(sizeRun());
    click(2, 1);
    click(2, 3);
    EXPECT_EQ(at(), (Pos{2, 1}));
    click(6, 1); // the total row: the row rule refuses it
    EXPECT_EQ(at(), (Pos{2, 1}));
    click(4, 7);
    EXPECT_EQ(at(), (Pos{4, 7}));
}

TEST_F(BrowseTest, PageKeysMoveByAScreenAndStopAtTheLastRowThatTakesTheCursor)
{
    openGrid(sizeRun());
    click(2, 1);
    press(Qt::Key_PageDown); // the page ends on the total row: the last item row will do
    EXPECT_EQ(at(), (Pos{4, 1}));
    press(Qt::Key_PageUp);
    EXPECT_EQ(at(), (Pos{2, 1}));
}

} // namespace
} // namespace kw::rt::test
