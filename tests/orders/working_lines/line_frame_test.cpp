// The frame of the size run over a two-block order: the rows each block
// gets, their display order, the size labels of a 12-size scale, the
// column totals asked per size, the blocks counted down, zmax, and the
// gender code of the total rows.
#include "orders/working_lines/line_frame.h"
#include "orders/working_lines/line_table.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Rows go in out of display order: the gender 2 block before the gender 1 block, and TB2 before
// TA1. An expected list that comes out sorted therefore owes nothing to the order of entry.
class LineFrame : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        // The base registers plain doubles, itt_add9 among them. The version below must be added
        // afterwards, because the 9 row that the tests expect comes from it.
        WorkingLinesTest::SetUp();
        item(kWorking, "S12", 2, "SH1", {" 1", " 2"});
        item(kWorking, "S5", 1, "TB2", {" 3"});
        item(kWorking, "S5", 1, "TA1", {" 4"});
        // The common total rows, as the totals step appends them.
        kw::core::addProcedure("itt_add9", [this](kw::rt::ProcedureCall&) {
            calls.push_back("itt_add9");
            appendRow(kWorking, {{"zord", text("9")},
                                 {"gnames", text("1")},
                                 {"zsex", Value::numeric(9, 1)},
                                 {"itt_scode", text("TOTAL")}});
            return Value::logical(true);
        });
    }
};

TEST_F(LineFrame, EachBlockIsFramedAndShownInDisplayOrder)
{
    // Statuses written during setup are skipped by counting from here.
    const size_t statusFrom = ui_->statusHistory().size();
    kw::orders::itemtmakeb();
    // A block reads as label row 1, item rows 2, subtotal row 3 and closing row 6. The gender 1
    // block leads although it was entered last, and the single 9 row closes the table.
    EXPECT_EQ(kinds(kWorking),
              (std::vector<std::string>{"1", "2 TA1", "2 TB2", "3", "6", "1", "2 SH1", "3", "6", "9"}));
    EXPECT_EQ(kinds(kWorking, "itt_scode")[3], "3 Sub Total");
    EXPECT_EQ(kw::core::globalValue("zmax").number(), 12);
    // Totals: one column per size of each block (5 + 12), then the block.
    int columns = 0;
    // rfind with position 0 is a test for a prefix. It is needed because a double adds its numeric
    // first argument to the note, as in "ivcoltu 3".
    for (const std::string& c : calls)
        columns += c.rfind("ivcoltu", 0) == 0;
    EXPECT_EQ(columns, 17);
    EXPECT_EQ(calls.front(), "itt_add9");
    EXPECT_EQ(calls.back(), "ivtottu");
    const auto statuses = statusesSince(statusFrom);
    // Stops the test here when there are too few statuses, since size() - 2 is unsigned and would
    // wrap.
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_NE(statuses[statuses.size() - 2].find("2 - Tops"), std::string::npos);
    EXPECT_NE(statuses.back().find("1 - Shoes"), std::string::npos);

    kw::rt::WorkArea& itt = area(kWorking);
    itt.goTop();
    // From the first of the ten rows, five steps reach the sixth, which opens the second block.
    itt.skip(5); // the label row of the 12-size block
    EXPECT_EQ(trim(itt.value("zord").text()), "1");
    EXPECT_EQ(itt.value("ccode").text().substr(0, 7), "     ->");
    // The fixture labels size i as i + 4, so column 1 shows 5 and column 12 shows 16.
    EXPECT_EQ(trim(itt.value("nz1").text()), "5");
    EXPECT_EQ(trim(itt.value("nz12").text()), "16");
    EXPECT_EQ(trim(itt.value("nz13").text()), "") << "no label past the scale";
    EXPECT_EQ(trim(itt.value("i_id").text()).size(), 10u);
    EXPECT_EQ(trim(itt.value("i_id").text())[0], '_');
    EXPECT_EQ(trim(itt.value("itt_zord").text()), "1") << "the kind copied";
    // Two more steps go from the sixth row to the eighth, past SH1.
    itt.skip(2);
    EXPECT_EQ(itt.value("znums").number(), 12) << "the subtotal row knows its sizes";
}

TEST_F(LineFrame, AnEditionHookBuildsTheBlockInstead)
{
    provideHooks({"itt_add0"});
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "itt_add0", [this](kw::rt::ProcedureCall& c) {
        // arg counts from 0, so this is the fourth argument, whose text starts with the scale id.
        // The number returned is the block's size count.
        calls.push_back("itt_add0 " + trim(c.arg(3).text()));
        return Value::numeric(c.arg(3).text().find("S12") == 0 ? 12 : 5, 0);
    });
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    kw::orders::itemtmakeb();
    // Rows 1, 3 and 6 are absent because this hook appends none, while the 9 row still comes from
    // itt_add9.
    EXPECT_EQ(kinds(kWorking), (std::vector<std::string>{"2 TA1", "2 TB2", "2 SH1", "9"}));
    EXPECT_EQ(kw::core::globalValue("zmax").number(), 12);
    // TA1 and TB2 share one block, so two item rows make one hook call.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "itt_add0 S5"), 1);
}

TEST_F(LineFrame, TheTotalGenderFollowsTheColumnType)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    EXPECT_EQ(kw::orders::totalGender(areas.at(kWorking)).number(), 9);
    // Here ZSEX is a character column, so the code must be text instead of the number 9.
    makeTable(native("data/QEL/chargend.dbf"), {field("ZSEX", 'C', 1), field("ZORD", 'C', 1)}, {});
    kw::rt::WorkArea& other = areas.open(0, native("data/QEL/chargend.dbf"));
    EXPECT_EQ(kw::orders::totalGender(other).text(), "[");
}

TEST_F(LineFrame, CellQuantitiesReadAfterTheMark)
{
    // The first character is the mark and is not read as a digit. Leading blanks after it are
    // passed over and reading ends at the first character that is no digit: "!  40" gives 40 and "
    // 3abc" gives 3. With nothing after the mark the quantity is 0.
    const struct {
        const char* cell;
        double quantity;
    } cases[] = {{" 12", 12}, {"*", 0}, {"", 0}, {"~7", 7}, {"x", 0}, {" 3abc", 3}, {"!  40", 40}};
    for (const auto& c : cases)
        EXPECT_EQ(kw::orders::cellQuantity(text(c.cell)), c.quantity) << c.cell;
}

} // namespace
} // namespace kw::test
