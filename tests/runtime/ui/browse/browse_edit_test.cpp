// Typing into the browse grid: the write path, Valid, read-only mode, the
// row-exit rule and the status line.
#include "tests/runtime/ui/browse/browse_fixture.h"

#include "runtime/ui/object_bridge.h"

namespace kw::rt::test {
namespace {

using Pos = std::pair<uint32_t, int>;

TEST_F(BrowseTest, AValidRefusalKeepsTheCellShowsItsTextAndLeavesTheFieldAsItWas)
{
    openGrid(sizeRun());
    click(2, 1);
    pressText("500");
    press(Qt::Key_Right);
    EXPECT_EQ(at(), (Pos{2, 1}));
    EXPECT_EQ(qt->waitWindowText(), "Too many");
    EXPECT_EQ(grid->cellEditor()->text(), "500"); // what was typed, to be put right
    EXPECT_EQ(cell(2, 1), "");
    press(Qt::Key_Down); // refused again: the cursor does not leave the row either
    EXPECT_EQ(at(), (Pos{2, 1}));
    pressText("12");
    press(Qt::Key_Right);
    EXPECT_EQ(at(), (Pos{2, 2}));
    EXPECT_EQ(cell(2, 1), " 12"); // as the Valid rule wrote it back
    auto expected = initialCells();
    expected[1][0] = " 12";
    expected[1][kSizes] = "12";
    EXPECT_EQ(cellsOnDisk(), expected);
}

TEST_F(BrowseTest, AKeyThatFindsNoCellToGoToStillStoresWhatWasTyped)
{
    openGrid(sizeRun());
    click(4, 1);
    pressText("9");
    press(Qt::Key_Down); // the rows below offer no size cell
    EXPECT_EQ(at(), (Pos{4, 1}));
    EXPECT_EQ(cell(4, 1), " 9");
    EXPECT_EQ(grid->cellEditor()->text(), " 9");
    EXPECT_FALSE(grid->cellEditor()->isModified());
}

TEST_F(BrowseTest, MovingWithoutTypingWritesNothingAndRunsNoValid)
{
    openGrid(sizeRun());
    click(2, 1);
    const uint64_t writes = itt().table().changeCount();
    log.clear();
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    EXPECT_EQ(itt().table().changeCount(), writes);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.rfind("valid", 0), std::string::npos) << entry;
}

TEST_F(BrowseTest, ValidAlwaysRunsOnLeavingEvenWithoutTyping)
{
    BrowseOptions o = sizeRun();
    o.columns[1].validAlways = true;
    openGrid(o);
    click(2, 1);
    log.clear();
    press(Qt::Key_Right);
    EXPECT_EQ(log.front(), "valid 2.1 k4");
    EXPECT_EQ(at(), (Pos{2, 2}));
}

TEST_F(BrowseTest, ReadOnlyModeMovesAndAsksTheRulesButTakesNoTyping)
{
    BrowseOptions o = sizeRun();
    o.noEdit = true;
    openGrid(o);
    click(2, 1);
    EXPECT_TRUE(grid->cellEntered());
    EXPECT_EQ(grid->keyTarget(), grid->table());
    pressText("5");
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(at(), (Pos{2, 4})); // the entry rules still pass size 3 over
    EXPECT_TRUE(grid->readOnly());
    EXPECT_EQ(cellsOnDisk(), initialCells());
}

TEST_F(BrowseTest, ANumericCellTakesOnlyANumber)
{
    BrowseOptions o = sizeRun();
    o.columns.back().readOnly = false; // the units
    openGrid(o);
    click(3, 13);
    pressText("1a2.x"); // the letters never reach the cell
    EXPECT_EQ(grid->cellEditor()->text(), "12.");
    press(Qt::Key_Tab);
    EXPECT_EQ(itt().recno(), 4u);
    itt().go(3);
    EXPECT_EQ(itt().value("NZTU").number(), 12);
}

TEST_F(BrowseTest, TheRowExitRuleRunsOnLeavingAChangedRowAndMayKeepTheCursorThere)
{
    int exits = 0;
    bool allow = false;
    reg.add("ROWDONE", [&](ProcedureCall&) {
        ++exits;
        return Value::logical(allow);
    });
    BrowseOptions o = sizeRun();
    o.rowExit = "rowdone()";
    o.rowExitError = "'Finish the row'";
    openGrid(o);
    click(2, 1);
    press(Qt::Key_Down); // nothing typed: the row is left without asking
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(at(), (Pos{3, 1}));
    pressText("4");
    press(Qt::Key_Right); // within the row
    EXPECT_EQ(exits, 0);
    press(Qt::Key_Down);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(at(), (Pos{3, 2}));
    EXPECT_EQ(qt->waitWindowText(), "Finish the row");
    allow = true;
    press(Qt::Key_Down);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(at(), (Pos{4, 2}));
    press(Qt::Key_Up); // row 4 was not changed
    EXPECT_EQ(exits, 2);
}

TEST_F(BrowseTest, TheStatusLineShowsTheColumnsTextUnlessTheEntryRulePutsAnother)
{
    BrowseOptions o = sizeRun();
    o.columns[0].statusText = "Style and colour";
    o.columns[2].statusText = "Size S";
    // Size 1 sets its text through the grid object, as the status hook does.
    o.columns[1].when = BrowseRule([this] {
        setObjectProperty(grid.get(), "StatusBarText", Value::character("Size XS of " + itt().value("SCODE").text()));
        return Value::logical(true);
    });
    openGrid(o);
    click(4, 0);
    EXPECT_EQ(grid->statusBarText(), "Style and colour");
    press(Qt::Key_Right);
    EXPECT_EQ(grid->statusBarText(), "Size XS of A300  ");
    press(Qt::Key_Right);
    EXPECT_EQ(grid->statusBarText(), "Size S");
    press(Qt::Key_Right);
    EXPECT_EQ(grid->statusBarText(), "");
}

TEST_F(BrowseTest, EscDropsWhatWasTypedIntoTheCell)
{
    openGrid(sizeRun());
    click(2, 1);
    pressText("8");
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isOpen());
    EXPECT_EQ(grid->outcome(), BrowseOutcome::Escape);
    EXPECT_EQ(cellsOnDisk(), initialCells());
}

} // namespace
} // namespace kw::rt::test
