// The small computations of the order library: plural names, the search
// mode of a typed text, rounding to a step and to the cent (negatives and
// decimal halves included), and the calendar's all-off test.
#include "core/tables/table_calls.h"
#include "orders/small_services/order_computations.h"
#include "support/demo_program.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class OrderComputations : public DemoProgramTest {};

TEST_F(OrderComputations, PluralNames)
{
    // The name is trimmed before the "s" is added, so "  Cap  " gives "Caps". Battery and Shipping
    // come back unchanged, the latter in capitals too. The ending is not looked at ("Ox" becomes
    // "Oxs"), and an empty name gives a bare "s".
    const std::pair<const char*, const char*> cases[] = {{"Battery", "Battery"},
                                                         {"Shipping", "Shipping"},
                                                         {"Order", "Orders"},
                                                         {"Ox", "Oxs"},
                                                         {"  Cap  ", "Caps"},
                                                         {"SHIPPING", "SHIPPING"},
                                                         {"", "s"}};
    for (const auto& [name, plural] : cases)
        EXPECT_EQ(kw::orders::pluralname(name), plural) << name;
}

TEST_F(OrderComputations, SearchModes)
{
    // A leading "-" or "_" gives mode 1: the text is trimmed, put in capitals and its dash turned
    // into an underscore, so "-ab12" becomes "_AB12". Other text gives mode 2 and keeps its case.
    // Blanks give mode 0 and an empty text.
    const struct {
        const char* typed;
        int mode;
        const char* text;
    } cases[] = {{"-ab12", 1, "_AB12"}, {" _x9 ", 1, "_X9"}, {"Smith", 2, "Smith"}, {"   ", 0, ""}};
    for (const auto& c : cases) {
        // qscanner rewrites the string it is given, so each case works on its own copy.
        std::string t = c.typed;
        EXPECT_EQ(kw::orders::qscanner(t), c.mode) << c.typed;
        EXPECT_EQ(t, c.text) << c.typed;
    }
    // By name, the text comes back through the reference.
    const std::vector<Value> back = kw::core::callByNameReading("qscanner", {Value::character("-ab12")});
    EXPECT_EQ(back[0].text(), "_AB12");
}

TEST_F(OrderComputations, RoundingToAStep)
{
    // Up and down follow the number line and not the size of the number: -7 by 5 goes up to -5 and
    // down to -10. A multiple of the step stays as it is, and a step of 0 returns the number
    // unchanged instead of dividing by it.
    const struct {
        double number, step;
        const char* type;
        double result;
    } cases[] = {{17, 5, "U", 20}, {17, 5, "D", 15}, {17, 5, "x", 15}, {18, 5, "n", 20},  {17.5, 5, "", 20},
                 {-7, 5, "U", -5}, {20, 5, "U", 20}, {17, 0, "U", 17}, {-7, 5, "D", -10}, {0.35, 0.1, "U", 0.4}};
    for (const auto& c : cases)
        EXPECT_NEAR(kw::orders::roundup(c.number, c.step, kw::orders::roundupType(c.type)), c.result, 1e-9)
            << c.number << " " << c.step << " " << c.type;
    // A type number that is not known leaves 17 alone, while type 1 rounds it up to 20.
    EXPECT_EQ(kw::orders::roundup(17, 5, 7), 17) << "an unknown numeric type";
    EXPECT_EQ(kw::orders::roundup(17, 5, 1), 20);
}

TEST_F(OrderComputations, HalfCents)
{
    // Halves go away from zero on both sides. The hard cases are those like 1.005, which a double
    // stores slightly too low: multiplying by 100 and rounding would give 1.00, but 1.01 is
    // wanted.
    const std::pair<double, double> cases[] = {{2.347, 2.35},   {2.344, 2.34},  {-2.344, -2.34}, {-2.347, -2.35},
                                               {-2.345, -2.35}, {2.345, 2.35},  {1.005, 1.01},   {2.675, 2.68},
                                               {0.0, 0.0},      {-0.005, -0.01}};
    for (const auto& [amount, cents] : cases)
        EXPECT_DOUBLE_EQ(kw::orders::half_cent(amount), cents) << amount;
}

TEST_F(OrderComputations, TheCalendarAllOff)
{
    for (const char* kind : {"sch1", "sch2", "sch3", "sch4"})
        globals().setPublic(kind, Value::logical(false));
    // The column count sizes the message array: with shcols 3 it becomes one row of three, and the
    // text stands in the first cell.
    globals().setPublic("shcols", Value::numeric(3, 0));
    EXPECT_TRUE(kw::orders::schedaoff());
    EXPECT_TRUE(kw::core::globalFlag("alloff"));
    EXPECT_EQ(globals().array("xxschedule").rows(), 1);
    EXPECT_EQ(globals().array("xxschedule").cols(), 3);
    EXPECT_EQ(globals().element("xxschedule", 1, 1).text(), "All Schedule Elements are off...");
    // One schedule switched on is enough to change the answer, and the public flag must be taken
    // back as well, since the first call left it true.
    globals().setPublic("sch3", Value::logical(true));
    EXPECT_FALSE(kw::orders::schedaoff());
    EXPECT_FALSE(kw::core::globalFlag("alloff"));
}

} // namespace
} // namespace kw::test
