// Find and Find Again in a list cursor: column by column, each from its
// first row, without regard to letter case.
#include "management/order_lists/dollarfin2.h"
#include "order_list_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class DollarFind : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // ALPINE LODGE / Bay City, Bayside Linens / BAYTOWN, Coral Inn /
        // Springfield, Harbour Bay Hotel / Dover; columns 1 and 4 searched.
        kw::core::callProcedure("makearray", {text(kCustomerList)});
    }
    // One search; answers the hit row, or 0.
    int find(const char* what)
    {
        const bool found = kw::management::dollarfin2("xxclients", text(what), "1001", last);
        EXPECT_EQ(found, last != 0);
        return last;
    }
    int last = 0;
};

TEST_F(DollarFind, GoesColumnThenRowAndReportsEachColumnsHit)
{
    EXPECT_EQ(find("bay"), 2); // Bayside Linens
    EXPECT_EQ(find("bay"), 4); // Harbour Bay Hotel
    EXPECT_EQ(find("bay"), 1); // column 4 from its top: Bay City
    EXPECT_EQ(whole("xxn"), 1);
    EXPECT_EQ(find("bay"), 2); // BAYTOWN: row 2 again, for its second column
    EXPECT_EQ(kw::lists::listCursor("xxclients").recno(), 2u);
    EXPECT_EQ(find("bay"), 0) << "nothing further";
    EXPECT_EQ(whole("xxn"), 2) << "a Find Again that misses keeps the current row";
    EXPECT_EQ(find("bay"), 2) << "and the next one starts at the top";
}

TEST_F(DollarFind, ComparesWithoutRegardToCase)
{
    struct Case {
        const char* typed;
        int row;
    };
    const Case cases[] = {{"alpine", 1}, {"LINENS", 2}, {"bAy CiTy", 1}, {"springFIELD", 3}, {"coral", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        last = 0;
        EXPECT_EQ(find(c.typed), c.row);
    }
}

TEST_F(DollarFind, AFreshMissClearsTheRowAndNoTextChangesNothing)
{
    globals().assign("xxn", Value::numeric(3, 0));
    EXPECT_EQ(find("nowhere"), 0);
    EXPECT_EQ(whole("xxn"), 0);

    globals().assign("xxn", Value::numeric(3, 0));
    last = 2;
    EXPECT_FALSE(kw::management::dollarfin2("xxclients", Value::numeric(7, 0), "1001", last));
    EXPECT_EQ(last, 2);
    EXPECT_EQ(whole("xxn"), 3);
}

TEST_F(DollarFind, TheMaskAndTheColumnCountLimitTheSearch)
{
    EXPECT_FALSE(kw::management::dollarfin2("xxclients", text("dover"), "1", last)) << "column 4 not flagged";
    globals().assign("nc", Value::numeric(3, 0));
    EXPECT_FALSE(kw::management::dollarfin2("xxclients", text("dover"), "1001", last)) << "beyond nc";
}

} // namespace
} // namespace kw::test
