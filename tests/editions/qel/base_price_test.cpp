// The base price of the current working line through the base-price hook,
// on the demo's price table: the order's class, the every-class price, a
// line without a price and a frame row; the hook leaves it in m.bprice.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelBasePrice : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        const std::string path = home_ + "/qelbprice.dbf";
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path, {field("ZORD", 'C', 1), field("X_ID", 'C', 10), field("BPRICE", 'N', 10, 2)},
                  {{text("2"), text("_X0001"), Value::numeric(1, 2)},
                   {text("2"), text("_X0003"), Value::numeric(2, 2)},
                   {text("2"), text("_X9999"), Value::numeric(7.25, 2)},
                   {text("3"), text("_X0001"), Value::numeric(0, 2)}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    static Value text(const char* s) { return Value::character(s); }
};

TEST_F(QelBasePrice, ThePriceRulesOfTheCurrentLine)
{
    const struct {
        const char* priceClass;
        uint32_t row;
        double price;
        const char* why;
    } cases[] = {
        {"B", 1, 16.75, "the order's class"},
        {"A", 1, 18.50, "another class"},
        {"C", 1, 1, "no price at that class nor for every class: the row's own"},
        {"B", 2, 9.95, "a line priced for every class"},
        {"A", 3, 7.25, "a line the price table does not know"},
        {"A", 4, 0, "a subtotal row"},
    };
    for (const auto& c : cases) {
        kw::core::setPublic("oxpcode", Value::character(c.priceClass));
        kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(c.row);
        const Value price = qel::callHook("ITT_BPRICE");
        ASSERT_TRUE(price.isNumber()) << c.why;
        EXPECT_DOUBLE_EQ(price.number(), c.price) << c.why;
        EXPECT_DOUBLE_EQ(kw::core::globalValue("bprice").number(), c.price) << c.why;
    }
}

} // namespace
} // namespace kw::test
