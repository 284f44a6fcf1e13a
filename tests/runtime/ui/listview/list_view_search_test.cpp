// Incremental search driven by real key presses: typed characters gather
// until the time-out, without regard to case, in the key-press column.
#include "tests/runtime/ui/listview/list_view_fixture.h"

#include <QTest>

namespace kw::rt::test {
namespace {

const std::vector<Customer> kNames = {
    {"C1", "Black", "Bern", 1, 2024, 1, 1}, {"C2", "Brown", "Aarau", 2, 2024, 1, 1},
    {"C3", "red", "Chur", 3, 2024, 1, 1},   {"C4", "Brownlee", "Basel", 4, 2024, 1, 1},
    {"C5", "Reed", "Biel", 5, 2024, 1, 1},  {"C6", "\xE9tienne", "Sion", 6, 2024, 1, 1},
};

class ListViewSearchTest : public ListViewTest {
protected:
    void SetUp() override
    {
        makeCustomers(kNames);
        makeList();
        lv->setKeyPressColumn(2);
        table()->setFocus();
    }
    void type(const char* keys) { QTest::keyClicks(table(), QString::fromLatin1(keys)); }
    std::string highlightedId() const
    {
        const int r = lv->highlightedRow();
        return r ? lv->cellText(r, 1).substr(0, 2) : "";
    }
};

TEST_F(ListViewSearchTest, TypedCharactersGatherUntilTheTimeOut)
{
    type("br");
    EXPECT_EQ(highlightedId(), "C2");
    type("ownl");
    EXPECT_EQ(highlightedId(), "C4");

    // After a pause longer than the time-out a key starts a new text, looked
    // for from the row after the highlighted one and round the end.
    lv->setIncrementalSearchTimeout(40);
    QTest::qWait(120);
    type("r");
    EXPECT_EQ(highlightedId(), "C5");
    QTest::qWait(120);
    type("r");
    EXPECT_EQ(highlightedId(), "C3"); // wrapped round

    // A text nothing starts with leaves the highlight where it is.
    lv->setIncrementalSearchTimeout(1200);
    QTest::qWait(120);
    type("x");
    EXPECT_EQ(highlightedId(), "C3");
}

TEST_F(ListViewSearchTest, SearchFollowsTheKeyColumnTheSortAndAccents)
{
    type("\xC9"); // upper-case E acute finds the lower-case name
    EXPECT_EQ(highlightedId(), "C6");

    lv->sort({-2}); // names descending: the order of the search follows
    lv->setHighlightedRow(1);
    EXPECT_EQ(lv->findRow("b"), 4); // Brownlee, then Brown, Black
    EXPECT_EQ(lv->cellText(4, 2).substr(0, 8), "Brownlee");
    EXPECT_EQ(lv->findRow("b", 5), 5);

    // The key-press column follows its column when columns move.
    lv->column(3)->setIndex(1);
    EXPECT_EQ(lv->keyPressColumn(), 3);
    lv->setKeyPressColumn(1); // the cities now
    EXPECT_EQ(lv->cellText(lv->findRow("SI"), 2).substr(0, 2), "C6");
    // Without a key-press column the first column is searched.
    lv->setKeyPressColumn(0);
    EXPECT_EQ(lv->cellText(lv->findRow("ch"), 2).substr(0, 2), "C3");
    EXPECT_RT_ERROR(lv->setKeyPressColumn(9), err::InvalidArgument);
}

TEST_F(ListViewSearchTest, SearchCanBeSwitchedOff)
{
    lv->setIncrementalSearch(false);
    lv->setHighlightedRow(1);
    type("r");
    EXPECT_EQ(highlightedId(), "C1");
}

} // namespace
} // namespace kw::rt::test
