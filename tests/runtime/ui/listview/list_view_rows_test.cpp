// Reading the rows from the bound cursor: again after a filter, an append
// or a replace, keeping the highlighted row; rows that stay shown after the
// cursor closes; the cursor's record pointer left where the program had it.
#include "tests/runtime/ui/listview/list_view_fixture.h"

#include <QScrollBar>

namespace kw::rt::test {
namespace {

class ListViewRowsTest : public ListViewTest {
protected:
    // K60 .. K1, amount 60 .. 1.
    void SetUp() override
    {
        ids_.reserve(60);
        for (int i = 0; i < 60; ++i) {
            ids_.push_back("K" + std::to_string(60 - i));
            rows_.push_back({ids_.back().c_str(), "Name", "City", double(60 - i), 2024, 1, 1});
        }
        makeCustomers(rows_);
        makeList();
        recordEvents();
    }
    WorkArea& area() { return areas.at(kArea); }
    int shownAt() const { return lv->highlightedRow() - lv->topRow(); } // rows below the top

    std::vector<std::string> ids_;
    std::vector<Customer> rows_;
};

TEST_F(ListViewRowsTest, HighlightedRowStaysInPlaceWhenRowsAboveGo)
{
    lv->setHighlightedRow(30); // K31
    lv->ensureRowVisible(30);
    const int offset = shownAt();
    events.clear();

    area().setFilter("AMOUNT <= 50"); // K60 .. K51 go
    lv->requery();
    EXPECT_EQ(lv->rowCount(), 50);
    EXPECT_EQ(lv->highlightedRow(), 20);
    EXPECT_EQ(lv->cellText(20, 1), "K31 ");
    EXPECT_EQ(shownAt(), offset);
    // Same record, new row number: the handler hears of the new number once.
    ASSERT_EQ(eventsOf(ListViewEventKind::AfterRowChanged).size(), 1u);
    EXPECT_EQ(eventsOf(ListViewEventKind::AfterRowChanged)[0].row, 20);

    // The highlighted record goes: the highlight stays at its place, on the
    // row that took it.
    events.clear();
    area().setFilter("AMOUNT <= 50 .AND. AMOUNT <> 31");
    lv->requery();
    EXPECT_EQ(lv->highlightedRow(), 20);
    EXPECT_EQ(lv->cellText(20, 1), "K30 ");
    ASSERT_EQ(eventsOf(ListViewEventKind::AfterRowChanged).size(), 1u);

    // Nothing changed: nothing to tell.
    events.clear();
    lv->requery();
    EXPECT_TRUE(eventsOf(ListViewEventKind::AfterRowChanged).empty());

    // Every row filtered away: no highlight, and back again.
    area().setFilter("AMOUNT > 1000");
    lv->requery();
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_EQ(lv->highlightedRow(), 0);
    area().clearFilter();
    lv->requery();
    EXPECT_EQ(lv->rowCount(), 60);
}

TEST_F(ListViewRowsTest, AppendsReplacesAndDeletesShowAfterARead)
{
    WorkArea& a = area();
    a.appendBlank();
    a.replace("ID", Value::character("NEW"));
    a.go(2);
    a.replace("NAME", Value::character("Renamed"));
    a.go(3);
    a.setDeleted(true);
    lv->requery();
    EXPECT_EQ(lv->rowCount(), 61);
    EXPECT_EQ(lv->cellText(61, 1), "NEW ");
    EXPECT_EQ(column(2)[1], "Renamed");

    settings().deleted = true;
    lv->requery();
    EXPECT_EQ(lv->rowCount(), 60);
    EXPECT_EQ(column(1)[2], "K57");
}

TEST_F(ListViewRowsTest, RowsStayShownAfterTheCursorCloses)
{
    lv->sort({4}); // K1 .. K60
    lv->setCellProperty(2, 2, CellProperty::Text, Value::character("mine"));
    lv->setHighlightedRow(5);
    areas.close(kArea);

    EXPECT_EQ(lv->rowCount(), 60);
    EXPECT_EQ(lv->cellText(1, 1), "K1  ");
    EXPECT_EQ(lv->cellText(2, 2), "mine");
    EXPECT_EQ(lv->highlightedRow(), 5);
    lv->sort({-4});
    EXPECT_EQ(lv->cellText(1, 1), "K60 ");
    EXPECT_EQ(lv->cellText(59, 2), "mine");
    EXPECT_EQ(lv->findRow("k59"), 2);
    EXPECT_GT(lv->widestCellWidth(1), 0);

    // Nothing to read again from until the data is there again.
    EXPECT_RT_ERROR(lv->requery(), err::AliasNotFound);
    EXPECT_EQ(lv->rowCount(), 60);
    makeCustomers({{"Z1", "Other", "Bern", 1, 2020, 1, 1}});
    lv->requery();
    EXPECT_EQ(column(1), std::vector<std::string>{"Z1"});
}

// Painting, sorting, searching and measuring read other rows, but the
// program finds its record pointer where it left it.
TEST_F(ListViewRowsTest, ReadingLeavesTheRecordPointerAlone)
{
    WorkArea& a = area();
    a.go(7);
    lv->grab();
    lv->sort({-2, 4});
    lv->findRow("K4");
    lv->widestCellWidth(2);
    EXPECT_EQ(a.recno(), 7u);
    EXPECT_FALSE(a.eof());
    a.goEof();
    lv->sort({1});
    lv->grab();
    EXPECT_TRUE(a.eof());
}

} // namespace
} // namespace kw::rt::test
