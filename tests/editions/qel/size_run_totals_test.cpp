// The QEL row price and total programs reached the way the orders layer
// reaches them: the row-price step with ROW_TP answered, and the order
// totals with EMB_TOTAL and CFC_TOTAL answered, over a small working-line
// table of one block.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/hook_library/qel_library.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Prices and totals a working-line table built on the spot, with the vendor hooks answered by the
// QEL library. SetUp registers the library and lists the hooks it answers; lines() swaps in a
// small table as the working-line area; the tests then call the row-price step and, after it, the
// order totals. The scanner global sets which rows are priced, and the area's current record is
// where a partial scope starts.
class QelSizeRunTotals : public DemoRuntimeTest {
protected:
    struct Line {
        const char* kind;
        double units;
        double unitPrice;
    };
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        const std::vector<std::string> hooks = {"ROW_TP", "EMB_TOTAL", "CFC_TOTAL"};
        auto& g = program().globals;
        g.dimension("xxlibprocs", static_cast<int>(hooks.size()), 0, kw::rt::VarScope::Public);
        // The array's elements count from 1, so the first hook name goes to element 1.
        for (size_t i = 0; i < hooks.size(); ++i)
            g.setElement("xxlibprocs", static_cast<int>(i + 1), 0, Value::character(hooks[i]));
        // With a zero here the totals test expects o_priced to equal o_price.
        kw::core::setPublic("oxdpercnt", Value::numeric(0, 2));
    }
    void lines(const std::vector<Line>& rows)
    {
        const std::string path = home_ + "/qelitt.dbf";
        std::vector<std::vector<Value>> values;
        // The extended price starts at -1, a value no row here works out to, so a row that was not
        // priced can be told from one priced at 0.
        for (const Line& l : rows)
            values.push_back({Value::character(l.kind), Value::numeric(l.units, 0), Value::numeric(l.unitPrice, 3),
                              Value::numeric(-1, 2)});
        // The area is released before the table is written and opened in its place.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path,
                  {field("ZORD", 'C', 1), field("NZTU", 'N', 6, 0), field("UPRICE", 'N', 10, 3),
                   field("NZTP", 'N', 12, 2)},
                  values);
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    kw::rt::WorkArea& itt() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    double price(uint32_t row)
    {
        // Moves the area's current record, so position it again before running a step with a NEXT
        // scope.
        itt().go(row);
        return itt().value("NZTP").number();
    }
};

TEST_F(QelSizeRunTotals, TheRowPriceSetsTheExtendedPricesOfTheScopeToTheCent)
{
    lines({{"2", 3, 19.995}, {"2", 0, 12.5}, {"2", 7, 2.5}});
    // One row: only it is priced.
    itt().go(3);
    // NEXT 1 starts at the current record, row 3 here: 7 units at 2.5 give 17.5.
    kw::core::setPublic("scanner", Value::character("NEXT 1"));
    kw::core::callProcedure("ivrowtp");
    EXPECT_DOUBLE_EQ(price(3), 17.5);
    EXPECT_DOUBLE_EQ(price(1), -1) << "outside the scope";

    kw::core::setPublic("scanner", Value::character("ALL"));
    kw::core::callProcedure("ivrowtp");
    EXPECT_DOUBLE_EQ(price(1), 59.99) << "59.985 to the cent, halves away from zero";
    EXPECT_DOUBLE_EQ(price(2), 0) << "no units, no price";
    EXPECT_DOUBLE_EQ(price(3), 17.5);
}

TEST_F(QelSizeRunTotals, TheCustomizationAndSecondTotalsLeaveTheOrderTotalsAsComputed)
{
    // Only the two kind 2 rows count as lines: 2 x 10 + 1 x 5.25 = 25.25. The kind 3 row carries
    // units but is not counted.
    lines({{"1", 0, 0}, {"2", 2, 10}, {"2", 1, 5.25}, {"3", 3, 0}});
    kw::core::setPublic("scanner", Value::character("ALL"));
    // Runs before ordertotal so that the -1 fillers are replaced by real extended prices.
    kw::core::callProcedure("ivrowtp");
    kw::core::callProcedure("ordertotal");
    EXPECT_EQ(kw::core::globalValue("o_nolines").number(), 2);
    EXPECT_DOUBLE_EQ(kw::core::globalValue("o_price").number(), 25.25);
    EXPECT_DOUBLE_EQ(kw::core::globalValue("o_priced").number(), 25.25);
    // From the size run, with the update flags.
    for (const char* hook : {"EMB_TOTAL", "CFC_TOTAL"}) {
        // The hook takes its arguments as a modifiable list, so each call gets a fresh one.
        std::vector<Value> flag = {Value::logical(true)};
        kw::core::runVendorHook(hook, flag);
    }
    EXPECT_DOUBLE_EQ(kw::core::globalValue("o_price").number(), 25.25);
    EXPECT_DOUBLE_EQ(price(2), 20);
}

} // namespace
} // namespace kw::test
