// Looking codes up in built lists and arrays: the code column only, the
// row taken when a code is absent, empty lists, cursor lists.
#include "comm/lookups/list_lookups.h"
#include "lists/built/list_build.h"
#include "support/lists_fixture.h"

namespace kw::test {
namespace {

using kw::comm::findcodnm2;
using kw::comm::findxxline;
using kw::rt::Value;

class LookupsTest : public ListsTest {};

TEST_F(LookupsTest, FindLineMatchesTheKeyColumnOnly)
{
    customer("_AB100004", "_AB100001", "400"); // a name that is another row's key
    scannedCustomers("_TFIND0001");
    kw::lists::makearray("_TFIND0001");
    // Rows by name: Alpha, Beta, Gamma, _AB100001 (key _AB100004).
    const struct {
        const char* code;
        int absentRow;
        int row;
    } cases[] = {
        {"_AB100003", 1, 2}, {"_AB100001", 1, 3}, {"_AB100004", 1, 4}, {"_AB100001   ", 1, 3},
        {"Alpha", 1, 1},     {"Alpha", 0, 0},     {"200", 0, 0},       {"_AB10000", 0, 0},
    };
    for (const auto& c : cases) {
        kw::core::setPublic("gccode", text(c.code));
        findxxline("_TFIND0001", "m.gccode", 0, c.absentRow);
        EXPECT_EQ(global("xxte"), c.row) << c.code;
    }
    // Called by name with three arguments, an absent code gives the default row 1.
    kw::core::setPublic("gccode", text("_AB10000"));
    kw::core::callProcedure("findxxline", {text("_TFIND0001"), text("m.gccode"), kw::rt::Value::numeric(0)});
    EXPECT_EQ(global("xxte"), 1);
    kw::core::setPublic("gccode", text("300"));
    findxxline("_TFIND0001", "m.gccode", 0, 0, 4); // a caller that knows its code column
    EXPECT_EQ(global("xxte"), 3);

    // The name of a global value reads the global, not a field of that name.
    kw::core::setPublic("n_id", text("_AB100003"));
    area(kw::core::kCustomerArea).go(1);
    findxxline("_TFIND0001", "n_id", 0, 0);
    EXPECT_EQ(global("xxte"), 2);
}

TEST_F(LookupsTest, FindLineInEmptyAndCursorLists)
{
    scannedCustomers("_TFIND0002", "nxnumber = '9'");
    kw::lists::makearray("_TFIND0002");
    kw::core::setPublic("gccode", text("(none)"));
    findxxline("_TFIND0002", "m.gccode", 2, 1);
    EXPECT_EQ(global("xxte"), 0) << "an empty list has no row, not even its none row";

    queryCustomers("_TFIND0003", true, false);
    kw::lists::makearray("_TFIND0003");
    kw::core::setPublic("gccode", text("_AB100001"));
    findxxline("_TFIND0003", "m.gccode", 0);
    const int place = 1000 + kw::core::kCustomerArea;
    EXPECT_EQ(global("xxte"), 3);
    EXPECT_EQ(areas().selected(), place);
    EXPECT_EQ(areas().at(place).recno(), 3u);
    kw::core::setPublic("gccode", text("Gamma"));
    findxxline("_TFIND0003", "m.gccode", 0);
    EXPECT_EQ(global("xxte"), 0);
}

TEST_F(LookupsTest, CodeNameFromAnyArray)
{
    globals().dimension("xxseasons", 3, 2, kw::rt::VarScope::Public);
    const char* rows[3][2] = {{"S25", "Summer 2025"}, {"W25", "S25"}, {"F25", "Fall 2025"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            globals().setElement("xxseasons", r + 1, c + 1, text(rows[r][c]));
    EXPECT_EQ(findcodnm2("xxseasons", text("S25"), 2).text(), "Summer 2025");
    EXPECT_EQ(findcodnm2("xxseasons", text("F25"), 2).text(), "Fall 2025");
    EXPECT_EQ(findcodnm2("xxseasons", text("Summer 2025"), 1).text(), "") << "a description is not a code";
    EXPECT_EQ(findcodnm2("xxseasons", text("X99"), 2).text(), "");
    EXPECT_EQ(findcodnm2("xxseasons", text("S25"), 1, 2).text(), "W25");
    EXPECT_EQ(kw::core::callProcedure("findcodnm2", {text("xxseasons"), text("W25"), Value::numeric(2, 0)}).text(),
              "S25");
}

} // namespace
} // namespace kw::test
