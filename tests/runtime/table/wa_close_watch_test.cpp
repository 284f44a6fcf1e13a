// Watchers told before a table closes, while its rows can still be read:
// by CLOSE, by opening another table over it and by closing everything.
#include "tests/runtime/table/wa_fixture.h"

namespace kwtest {
namespace {

TEST_F(WaTest, CloseWatchersReadTheRowsBeforeTheyGo)
{
    areas.open(8, makeCustomers({{"C1", "Anna"}, {"C2", "Bert"}}));
    areas.open(9, makeOrders({{"O1", "C2", 12.5}}));
    std::vector<std::string> seen;
    const int id = areas.watchCloses([&](WorkArea& a) {
        a.go(a.reccount());
        seen.push_back(a.alias() + ":" + a.value(0).text());
    });
    areas.close(8);
    EXPECT_EQ(seen, std::vector<std::string>{"CST:C2    "});
    EXPECT_FALSE(areas.used(8));

    areas.open(9, makeCustomers({{"C7", "Carl"}}, "cst2.dbf")); // over the orders
    EXPECT_EQ(seen.back(), "HDR:O1    ");
    areas.close(4); // nothing open there: nobody is told
    EXPECT_EQ(seen.size(), 2u);

    areas.unwatchCloses(id);
    areas.closeAll();
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace kwtest
