// The grid column's search box: quick filters whose values stay values,
// type-ahead search by expression and by index with its pauses, the header
// preview, and the function keys it takes over while it has the focus.
#include "grid_fixture.h"
#include "runtime/ui/key_bindings.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class QuickFilters : public GridTest {};

TEST_F(QuickFilters, F6FiltersOnTheCurrentValueWhateverItHolds)
{
    showGrid();
    struct Case {
        const char* on;
        int column; // 2 name, 3 price
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"A1", 2, {"A1", "A5"}}, // an apostrophe
        {"A2", 2, {"A2"}},       // double quotes
        {"A6", 2, {"A6"}},       // both
        {"A3", 2, {"A3"}},       // the word "and"
        {"A4", 2, {"A4"}},       // a macro sign
        {"A1", 3, {"A1", "A4"}}, // 12.50, not 12.49 or 13
        {"A5", 3, {"A5"}},       // 12.49 on its own
        {"A2", 3, {"A2"}},       // 12.00
    };
    // Each case sets one filter and takes it off again, so the next starts from all seven rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on) + " column " + std::to_string(c.column));
        on(c.on, c.column);
        QTest::keyClick(c.column == 2 ? byName : byPrice, Qt::Key_F6);
        EXPECT_EQ(shown(), c.rows);
        // The grid must follow the filter by itself: its row count is compared with no refresh in
        // between.
        EXPECT_EQ(grid->rowCount(), static_cast<int>(c.rows.size()));
        // F9 is pressed in the name box even when the price box set the filter, since the filter
        // belongs to the work area both share.
        QTest::keyClick(byName, Qt::Key_F9);
        EXPECT_EQ(shown().size(), 7u);
    }
}

TEST_F(QuickFilters, F8TakesOffTheNewestConditionAndF9TheScreensToo)
{
    showGrid();
    // Stands for a filter the screen set itself. It hides A6, whose price is 0, and must survive
    // the quick filters until F9.
    lin().setFilter("price > 0");
    on("A1", 2);
    QTest::keyClick(byName, Qt::Key_F6); // O'Brien
    EXPECT_EQ(shown(), (std::vector<std::string>{"A1", "A5"}));
    // Conditions from different boxes add up: name O'Brien leaves A1 and A5, and price 12.49 then
    // leaves A5.
    on("A5", 3);
    QTest::keyClick(byPrice, Qt::Key_F6); // and 12.49
    EXPECT_EQ(shown(), (std::vector<std::string>{"A5"}));
    QTest::keyClick(byPrice, Qt::Key_F8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A1", "A5"}));
    // The price box also takes off the condition the name box set: F8 goes by the order in which
    // conditions were added, not by column.
    QTest::keyClick(byPrice, Qt::Key_F8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A7"})); // the screen's own
    QTest::keyClick(byName, Qt::Key_F6);
    QTest::keyClick(byName, Qt::Key_F9);
    EXPECT_EQ(shown().size(), 7u);
    EXPECT_TRUE(lin().filterText().empty());

    // With one quick filter and nothing else, F8 clears the filter.
    on("A3", 2);
    QTest::keyClick(byName, Qt::Key_F6);
    QTest::keyClick(byName, Qt::Key_F8);
    EXPECT_TRUE(lin().filterText().empty());
}

TEST_F(QuickFilters, AColumnOfAnotherKindAddsNothingAndSaysSo)
{
    showGrid();
    // The fixture gives the stamp column no search box, so one is put in here to press F6 on a
    // date-time value.
    auto* stamp = new kw::classes::ingrid(nullptr, "ingrid_stamp");
    grid->column(6)->setControl(stamp);
    on("A1", 6);
    QTest::keyClick(stamp, Qt::Key_F6);
    EXPECT_TRUE(lin().filterText().empty());
    // Asserted, because back() on an empty list would be undefined.
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, "WHAT KIND OF FIELD TYPE IS THIS ?");
}

TEST_F(QuickFilters, ACountComparesLeadingOrTrailingCharacters)
{
    showGrid();
    on("A3", 2);
    // The second argument is the number of characters compared. "Roc" finds A3 but not "rocket" in
    // A7, so case counts here.
    byName->varflt(6, 3); // "Roc"
    EXPECT_EQ(shown(), (std::vector<std::string>{"A3"}));
    // Clears the filter as F9 does, so that the next count starts from all rows.
    byName->varflt(9);
    on("A1", 2);
    byName->varflt(6, 2); // "O'"
    EXPECT_EQ(shown(), (std::vector<std::string>{"A1", "A5"}));
}

class TypeAhead : public GridTest {
protected:
    // Pins the clock to ten in the morning plus the given seconds before the key goes out, so the
    // pause between two keys is exact however slowly the test runs.
    void press(kw::classes::ingrid* box, char c, double atSecond)
    {
        today(2025, 7, 4, 36000 + atSecond);
        QTest::keyClick(box, c);
    }
};

TEST_F(TypeAhead, KeysTypedQuicklyBuildOneSearchTextAPauseStartsAnother)
{
    showGrid();
    on("A1", 2);
    byName->setFocus();
    QApplication::processEvents();
    press(byName, 'R', 0);
    EXPECT_EQ(byName->searchText(), "R");
    EXPECT_EQ(current(), "A3"); // "Rock and Roll", compared as stored
    EXPECT_EQ(grid->column(2)->header()->caption(), "R");
    press(byName, 'o', 0.5);
    EXPECT_EQ(byName->searchText(), "RO");
    EXPECT_EQ(current(), "A3");
    press(byName, 'x', 1.0);
    EXPECT_EQ(byName->searchText(), "ROX");
    EXPECT_EQ(current(), "A3"); // not found: the grid stays
    // Four seconds have passed since the last key, so the S begins a new text; the half-second
    // gaps before it added to the old one.
    press(byName, 's', 5.0);
    EXPECT_EQ(byName->searchText(), "S");
    EXPECT_EQ(current(), "A2");

    today(2025, 7, 4, 36000 + 5.2);
    // Only 0.2 seconds after the S, so Backspace still shortens that text, from "S" to nothing.
    // The next Backspace finds it empty and beeps.
    QTest::keyClick(byName, Qt::Key_Backspace);
    EXPECT_EQ(byName->searchText(), "");
    EXPECT_EQ(current(), "A1"); // the empty text is searched too: the first row
    EXPECT_EQ(ui_->beeps(), 0);
    today(2025, 7, 4, 36000 + 5.4);
    QTest::keyClick(byName, Qt::Key_Backspace);
    EXPECT_EQ(ui_->beeps(), 1);

    // Another key gives the header back and moves the grid.
    QTest::keyClick(byName, Qt::Key_Down);
    EXPECT_EQ(grid->column(2)->header()->caption(), "Name");
    EXPECT_EQ(current(), "A2");
}

TEST_F(TypeAhead, WithoutAnExpressionTheIndexIsSearched)
{
    lin().indexOn("UPPER(name)", "uname");
    // Switches the new index off again, so that finding it active later proves the box turned it
    // on when it was entered.
    lin().setOrder("");
    showGrid();
    // With an expression set, the box would search by that; emptying it makes the search use the
    // index named in cseektag.
    byName->setClocateexpression("");
    byName->setProperty("cseektag", QString("uname"));
    byName->setProperty("cordertag", QString("uname"));
    on("A1", 2);
    byName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lin().order(), "UNAME"); // taken on entry
    // The typed letters are searched in upper case. "ROCK" fits both A3 and A7, and only the fifth
    // letter, making "ROCKE", singles out "ROCKET".
    press(byName, 'r', 0);
    press(byName, 'o', 0.2);
    press(byName, 'c', 0.4);
    press(byName, 'k', 0.6);
    press(byName, 'e', 0.8);
    EXPECT_EQ(current(), "A7"); // "rocket": the index holds upper case
    EXPECT_EQ(lin().order(), "UNAME");
}

TEST_F(TypeAhead, TheHeaderShowsTheSearchUntilTheColumnIsLeft)
{
    showGrid();
    on("A1", 2);
    byName->setFocus();
    QApplication::processEvents();
    press(byName, 'S', 0);
    EXPECT_EQ(current(), "A2");
    // Finding A2 moves the grid, which leaves the cell and enters it again and so ends seek mode.
    // The header must keep the typed text through that and change back only when the focus goes to
    // another control.
    EXPECT_FALSE(byName->seekMode()); // the move re-entered the cell
    EXPECT_EQ(grid->column(2)->header()->caption(), "S");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->column(2)->header()->caption(), "Name");
}

TEST_F(TypeAhead, TheFilterKeysAreTheBoxsWhileItHasTheFocus)
{
    std::vector<std::string> heard;
    // One key is bound to a function and one to a command, since the box must set aside and give
    // back both kinds.
    kw::rt::keyBindings().bind("F6", kw::rt::UiAction(std::function<void()>([&] { heard.push_back("screen F6"); })));
    kw::rt::keyBindings().bind("F9", "DO screenf9");
    showGrid();
    on("A1", 2);
    byName->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F6"));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F9"));
    EXPECT_EQ(byName->coldf9(), "DO screenf9");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(kw::rt::keyBindings().action("F9").command, "DO screenf9");
    // Runs the restored binding instead of just asking whether one exists, which shows that the
    // function itself came back.
    kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("F6"));
    EXPECT_EQ(heard, std::vector<std::string>{"screen F6"});
    // F8 had no binding before the box was entered, so it must have none afterwards.
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F8"));
}

TEST_F(TypeAhead, AnInactiveBoxLetsTheKeysMoveTheGrid)
{
    showGrid();
    on("A1", 2);
    // Switched off, the box neither searches for the letter nor filters on F6, although it has the
    // focus.
    byName->setProperty("lingridactive", false);
    byName->setFocus();
    QTest::keyClick(byName, 'R');
    EXPECT_EQ(current(), "A1");
    EXPECT_EQ(byName->searchText(), "");
    QTest::keyClick(byName, Qt::Key_F6);
    EXPECT_TRUE(lin().filterText().empty());
}

} // namespace
} // namespace kw::test
