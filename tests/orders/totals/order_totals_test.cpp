// The total rows of the size run per edition, discount and price classes;
// the header totals equal to the cent the sum of the stored lines, over a
// thousand lines with prices that do not fall on binary fractions.
#include "orders/recalc/scope_steps.h"
#include "orders/working_lines/line_load.h"
#include "orders/totals/order_totals.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/working_lines_fixture.h"

#include <cmath>

namespace kw::test {
namespace {

using kw::rt::Value;

// The tests build lines with known units and prices, run the total steps and compare the result
// either as text rows or in whole cents.
class OrderTotals : public WorkingLinesTest {
protected:
    // These procedures are replaced by doubles for each test of this fixture, so their work is not
    // part of what is checked here.
    std::vector<std::string> doubled() const override { return {"avrecords", "avitemt", "ordersave"}; }
    // Changes the first vendor row and leaves the vendor area standing on it. The values stay
    // until they are set again.
    void vendor(const char* field, const Value& v)
    {
        kw::rt::WorkArea& ven = area(1);
        ven.goTop();
        ven.replace(field, v);
    }
    // The fields are replaced on the current row, so this relies on item() leaving the cursor on
    // the line it has just added. The line price nztp is not set here; the total steps have to
    // work it out from units and unit price.
    uint32_t priced(const std::string& style, int units, double unitPrice, const char* mark = "")
    {
        const uint32_t row = item(kWorking, "S5", 1, style, {" " + std::to_string(units)});
        kw::rt::WorkArea& itt = area(kWorking);
        itt.replace("nztu", num(units));
        itt.replace("uprice", Value::numeric(unitPrice, 2));
        itt.replace("pt", text(mark));
        return row;
    }
    // The total rows: "<zord> <caption> <ccode> <nztp>".
    std::vector<std::string> totals()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& itt = area(kWorking);
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            // Item rows have kind "2" and are passed over, which leaves the total rows in table
            // order. An empty itt_ccode is left out of the line, so no double space appears where
            // there is no percentage.
            const std::string kind = trim(itt.value("zord").text());
            if (kind == "2")
                continue;
            char price[32];
            std::snprintf(price, sizeof price, "%.2f", itt.value("nztp").number());
            std::string line = kind + " " + trim(itt.value("itt_scode").text());
            if (!trim(itt.value("itt_ccode").text()).empty())
                line += " " + trim(itt.value("itt_ccode").text());
            out.push_back(line + " " + price);
        }
        return out;
    }
};

TEST_F(OrderTotals, TheTotalRowsFollowEditionDiscountAndClasses)
{
    // The two lines are 4 at 10.00 and 2 at 5.00, 50.00 together, and 12.5 percent of that is
    // 6.25. With other classes the second line leaves the order total: 40.00 less 5.00 is 35.00,
    // and the 10.00 comes back undiscounted in the grand total of 45.00.
    const struct {
        const char* name;
        const char* edition;
        double percent;
        // For QOR the caption depends on these two: code B2 against the original A1 is a proposed
        // discount, while equal codes give an ordinary one.
        const char *code, *original;
        bool classes;
        std::vector<std::string> rows;
    } cases[] = {
        {"no discount", "QEL", 0, "", "", false, {"9 ORDER TOTAL 50.00"}},
        {"12.5 percent",
         "QEL",
         12.5,
         "",
         "",
         false,
         {"9 SUB TOTAL 50.00", "B ORDER DISCOUNT 12.50% 6.25", "C ORDER TOTAL 43.75"}},
        {"QAW always has discount rows",
         "QAW",
         0,
         "",
         "",
         false,
         {"9 SUB TOTAL 50.00", "B ORDER DISCOUNT 0.00% 0.00", "C ORDER TOTAL 50.00"}},
        {"QOZ never has them", "QOZ", 12.5, "", "", false, {"9 ORDER TOTAL 50.00"}},
        {"QOR proposes a changed code",
         "QOR",
         10,
         "B2",
         "A1",
         false,
         {"9 SUB TOTAL 50.00", "B PROPOSED DISCOUNT 10.00% 5.00", "C ORDER TOTAL 45.00"}},
        {"QOR keeps its code",
         "QOR",
         10,
         "A1",
         "A1",
         false,
         {"9 SUB TOTAL 50.00", "B ORDER DISCOUNT 10.00% 5.00", "C ORDER TOTAL 45.00"}},
        {"other editions without a code",
         "QXX",
         10,
         "",
         "",
         false,
         {"9 SUB TOTAL 50.00", "B Discount 10.00% 5.00", "C ORDER TOTAL 45.00"}},
        {"other classes without discount",
         "QEL",
         0,
         "",
         "",
         true,
         {"9 ORDER TOTAL 40.00", "D OTHER CLASSES 10.00", "E GRAND TOTAL 50.00"}},
        {"other classes with discount",
         "QEL",
         12.5,
         "",
         "",
         true,
         {"9 SUB TOTAL 40.00", "B ORDER DISCOUNT 12.50% 5.00", "C ORDER TOTAL 35.00", "D OTHER CLASSES 10.00",
          "E GRAND TOTAL 45.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vendor("vp_id", text(c.edition));
        // Each class field is written in both directions, because the vendor row keeps the
        // settings of the case before.
        vendor("viclass", num(c.classes ? 3 : 1));
        vendor("viclassor", Value::logical(c.classes));
        vendor("vdisname", text(c.classes ? "OTHER CLASSES" : ""));
        vendor("vordname", text(c.classes ? "GRAND TOTAL" : ""));
        vendor("vempty_pt", Value::logical(!c.classes));
        kw::core::setPublic("oxdpercnt", Value::numeric(c.percent, 2));
        kw::core::setPublic("oxdcode", text(c.code));
        kw::core::setPublic("oxorigdcod", text(c.original));
        // Removes the lines and total rows of the previous case, which would otherwise be added in
        // again.
        kw::orders::itemtzap();
        priced("TA1", 4, 10);
        // The mark "b" puts this line among the other classes when the vendor has them. Without
        // classes it counts like any other line, hence 50.00 in those cases.
        priced("TB2", 2, 5, "b");
        kw::orders::ivscanner(0);
        kw::orders::ivrowtp();
        // The full 50.00 is passed in every case. Where other classes are split off, the discount
        // row still has to show 5.00, taken from 40.00, and not 6.25.
        kw::orders::ivdiscount(Value::numeric(50, 2));
        kw::orders::itt_add9();
        kw::orders::ivtottu();
        EXPECT_EQ(totals(), c.rows);
    }
}

TEST_F(OrderTotals, HeaderTotalsEqualTheStoredLinesToTheCent)
{
    kw::orders::itemtzap();
    // The sums are kept in whole cents as integers, so the expected value gathers no rounding
    // error over the thousand lines.
    long long expected = 0;
    for (int i = 0; i < 1000; ++i) {
        const int units = 1 + i % 7;
        // Prices run from 0.05 to 5.45 and units from 1 to 7. For i = 8 that is 2 units at 1.25,
        // adding 250 cents to the expected sum.
        const double price = 0.05 + (i % 37) * 0.15; // 0.05, 0.20, 0.35 ...: no binary fractions
        priced("S" + std::to_string(i), units, price);
        // The price is rounded to cents before it is multiplied. A plain cast would cut a price
        // stored a hair too low down to the next lower cent.
        expected += static_cast<long long>(units) * std::llround(price * 100);
    }
    kw::core::setPublic("oxdpercnt", Value::numeric(12.5, 2));
    kw::orders::ivscanner(0);
    kw::orders::ivrowtp();
    // Saving writes the working rows to the stored lines, so the loop below adds up what was
    // really stored and not the rows the test built.
    kw::orders::itemtsave(false, true, true);

    long long stored = 0, units = 0;
    kw::rt::WorkArea& dtl = area(kLines);
    for (dtl.goTop(); !dtl.eof(); dtl.skip(1)) {
        const double p = dtl.value("nztp").number();
        // Checked before rounding, since llround on the next line would hide a stored price with
        // fractions of a cent.
        EXPECT_NEAR(p * 100, std::round(p * 100), 1e-6) << "a line price to the cent";
        stored += std::llround(p * 100);
        units += static_cast<long long>(dtl.value("nztu").number());
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(std::llround(kw::core::globalValue("o_price").number() * 100), stored);
    EXPECT_EQ(kw::core::globalValue("o_nolines").number(), 1000);
    EXPECT_EQ(static_cast<long long>(kw::core::globalValue("o_nounits").number()), units);
    const long long discount = std::llround(kw::core::globalValue("odiscamnt").number() * 100);
    const long long after = std::llround(kw::core::globalValue("o_priced").number() * 100);
    // Both amounts are compared in cents, so an exact match is required: the rest must be the
    // total less the rounded discount.
    EXPECT_EQ(discount + after, stored) << "discount and rest add up";
    // Rounding line by line would drift: two lines of 5 cents at 12.5 percent would give 1 cent
    // each, while their total of 10 cents gives 1 cent in all.
    EXPECT_EQ(discount, std::llround(stored * 0.125)) << "the discount rounded once, to the cent";
}

TEST_F(OrderTotals, NoItemRowsTotalNothing)
{
    kw::orders::itemtzap();
    // The discount is set above 0, so a zero discount amount can come just from there being no
    // lines.
    kw::core::setPublic("oxdpercnt", Value::numeric(10, 2));
    kw::orders::ordertotal();
    for (const char* name : {"o_nolines", "o_nounits", "o_price", "odiscamnt", "o_priced"})
        EXPECT_EQ(kw::core::globalValue(name).number(), 0) << name;
}

TEST_F(OrderTotals, TheExclusionMarkIsCleaned)
{
    makeTable(native("data/QEL/avx.dbf"), {field("EXCLUDE", 'C', 1)}, {{text("X")}});
    // avavx takes no arguments. It works on the table open under this alias, at the row the loop
    // has placed it on.
    kw::rt::WorkArea& avx = areas().open(0, native("data/QEL/avx.dbf"), "avx");
    // The two valid marks are brought to one spelling, "x" small and "P" large. Another letter
    // such as "q" is blanked, and a mark already right or empty stays.
    const std::pair<const char*, const char*> cases[] = {{"X", "x"}, {"p", "P"}, {"q", ""}, {"", ""}, {"x", "x"}};
    for (const auto& [typed, kept] : cases) {
        avx.goTop();
        avx.replace("exclude", text(typed));
        kw::orders::avavx();
        EXPECT_EQ(trim(avx.value("exclude").text()), kept) << typed;
    }
}

} // namespace
} // namespace kw::test
