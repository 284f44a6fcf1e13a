// The thread colours used before with the current logo: per catalog colour
// id the most recent set that is not blank, only from orders that carry the
// logo; keypc false when no line carries it.
#include "orders/size_run/old_thread_colours.h"
#include "orders/working_lines/line_table.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class OldThreadColours : public WorkingLinesTest {
protected:
    static constexpr int kCatalog = 4, kLogos = 10;
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        appendRow(kCatalog, {{"x_id", text("_XA")}, {"c_id", text("RED")}});
        appendRow(kCatalog, {{"x_id", text("_XB")}, {"c_id", text("BLU")}});
        appendRow(kLogos, {{"o_id", text("_O1")}, {"y_id", text("LOGO1")}});
        appendRow(kLogos, {{"o_id", text("_O2")}, {"y_id", text("LOGO2")}});
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        g.dimension("xxlogos", 1, 8, kw::rt::VarScope::Public);
        g.setElement("xxlogos", 1, 8, text("LOGO1"));
    }
    void line(const std::string& order, const std::string& catalog, const std::string& firstColour)
    {
        appendRow(kLines, {{"o_id", text(order)}, {"x_id", text(catalog)}, {"tc1", text(firstColour)}});
    }
    std::vector<std::string> offered()
    {
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        std::vector<std::string> out;
        for (int r = 1; r <= g.array(kw::orders::kOldColours).rows(); ++r)
            out.push_back(kw::orders::textOf(g.element(kw::orders::kOldColours, r, 8)) + ":" +
                          kw::orders::textOf(g.element(kw::orders::kOldColours, r, 1)));
        return out;
    }
};

TEST_F(OldThreadColours, EachColourIdKeepsItsLatestSetThatIsNotBlank)
{
    line("_O1", "_XA", "GOLD");
    line("_O1", "_XA", "");      // newer, blank: passed over
    line("_O2", "_XB", "SILVER"); // another logo's order
    line("_O1", "_XB", "BLACK");
    line("_O1", "_XB", "WHITE"); // newer than BLACK
    kw::orders::itemoldtc();
    EXPECT_TRUE(kw::core::globalFlag("keypc"));
    EXPECT_EQ(offered(), (std::vector<std::string>{"BLU:WHITE", "RED:GOLD"}));
}

TEST_F(OldThreadColours, NoLineWithTheLogo)
{
    line("_O2", "_XA", "GOLD");
    kw::orders::itemoldtc();
    EXPECT_TRUE(kw::core::globalValue("keypc").isLogical());
    EXPECT_FALSE(kw::core::globalFlag("keypc"));
}

TEST_F(OldThreadColours, OnlyBlankSetsLeaveOneEmptyRow)
{
    line("_O1", "_XA", "");
    kw::orders::itemoldtc();
    EXPECT_TRUE(kw::core::globalFlag("keypc"));
    EXPECT_EQ(kw::core::programRuntime().globals.array(kw::orders::kOldColours).rows(), 1);
}

} // namespace
} // namespace kw::test
