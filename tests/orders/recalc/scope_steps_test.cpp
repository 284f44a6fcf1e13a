// The recalculation chain of the size run: the scope chooser, column and
// block subtotals (marks ignored, other blocks untouched), row units with
// the unit multiplier, the discount, and the runs of edition QOB.
#include "orders/recalc/scope_steps.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks the recalculation steps on a working table with two size blocks, each with a subtotal
// row. ivscanner stores a scope clause, and the row steps then work on the lines in that scope,
// while the column and block totals go to the subtotal row whose keys match the public g_id, z_id
// and zsex. Steps build on each other: row units must be there before the block total, and the
// record pointer must stand on the line before a scope of one record is used.
class ScopeSteps : public WorkingLinesTest {
protected:
    std::vector<std::string> doubled() const override { return {"avrecords", "avitemt", "ordersave"}; }
    // Two blocks of the scale S5 with their subtotal rows; the keys of the
    // first are loaded as the size run loads them.
    void twoBlocks()
    {
        kw::orders::itemtzap();
        // The record number is kept, and the tests reach the other lines as first + 1 and first +
        // 2, so these three lines must be added in this order with nothing between them.
        first = item(kWorking, "S5", 1, "TA1", {" 3", "*", " 1"});
        item(kWorking, "S5", 1, "TB2", {" 5", " 2"});
        item(kWorking, "S12", 2, "SH1", {" 7"});
        subtotal = appendRow(
            kWorking,
            {{"zord", text("3")}, {"g_id", text("GTOP")}, {"z_id", text("S5")}, {"zsex", Value::numeric(1, 1)}});
        // This subtotal row differs from the first in g_id, z_id and zsex, so a step that ignored
        // the block keys would show up here.
        other = appendRow(
            kWorking,
            {{"zord", text("3")}, {"g_id", text("GSHO")}, {"z_id", text("S12")}, {"zsex", Value::numeric(2, 1)}});
        // The keys are padded to ten characters, as fixed-width fields hold them.
        kw::core::setPublic("g_id", text("GTOP      "));
        kw::core::setPublic("z_id", text("S5        "));
        kw::core::setPublic("zsex", Value::numeric(1, 1));
        kw::core::setPublic("zrecno", num(first));
    }
    // Moves the record pointer of the working table to the row, so a step with the scope NEXT 1
    // needs a fresh go after it. Numbers lose their decimals here, which suits whole units only.
    std::string at(uint32_t row, const char* field)
    {
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        const Value v = itt.value(field);
        return v.isCharacter() ? trim(v.text()) : std::to_string(static_cast<long long>(v.number()));
    }
    uint32_t first = 0, subtotal = 0, other = 0;
};

TEST_F(ScopeSteps, TheScopeChooser)
{
    // Clauses 2 to 7 are compared with the program's own forexp variables, not with copied text.
    // Scopes 5 and 7 share one clause.
    const struct {
        int scope;
        std::string clause;
    } cases[] = {{0, "ALL"},
                 {1, "NEXT 1"},
                 {2, kw::core::globalText("forexp1")},
                 {3, kw::core::globalText("forexp7")},
                 {5, kw::core::globalText("forexp11")},
                 {7, kw::core::globalText("forexp11")}};
    for (const auto& c : cases) {
        kw::orders::ivscanner(c.scope);
        EXPECT_EQ(kw::core::globalText("scanner"), c.clause) << c.scope;
    }
}

TEST_F(ScopeSteps, ColumnsUnitsAndBlockTotals)
{
    twoBlocks();
    // Column 1 of the block holds 3 and 5, giving 8. Column 2 holds a mark and 2, giving 2.
    kw::orders::ivcoltu(1);
    kw::orders::ivcoltu(2);
    EXPECT_EQ(at(subtotal, "nz1"), "8");
    EXPECT_EQ(at(subtotal, "nz2"), "2") << "a mark alone counts 0";
    EXPECT_EQ(at(other, "nz1"), "") << "another block";

    kw::orders::ivscanner(2);
    // Sums each line across its sizes: 3, a mark and 1 give 4, and 5 and 2 give 7. The line of the
    // other block lies outside scope 2 and keeps 0.
    kw::orders::ivrowtu();
    EXPECT_EQ(at(first, "nztu"), "4");
    EXPECT_EQ(at(first + 1, "nztu"), "7");
    EXPECT_EQ(at(first + 2, "nztu"), "0") << "outside the scope";
    // Adds up the row units just written, 4 and 7, so it has to come after ivrowtu.
    kw::orders::ivsubtu(true);
    EXPECT_EQ(at(subtotal, "nztu"), "11");
    EXPECT_EQ(at(other, "nztu"), "0");
}

TEST_F(ScopeSteps, TheUnitMultiplier)
{
    twoBlocks();
    makeTable(native("data/QEL/units.dbf"), {field("CNOUNITS", 'N', 3)}, {{num(0)}});
    kw::rt::WorkArea& multiplier = areas().open(0, native("data/QEL/units.dbf"), "mlt");
    kw::rt::WorkArea& ven = area(1);
    ven.goTop();
    // The vendor row names the alias of the table that holds the multiplier, so the table is
    // opened as mlt first.
    ven.replace("vali_unit", text("mlt"));
    // A factor of 0 leaves the units at 4 instead of wiping them out; a factor of 3 gives 12.
    for (const auto& [factor, units] : {std::pair{0, "4"}, std::pair{3, "12"}}) {
        multiplier.goTop();
        multiplier.replace("cnounits", num(factor));
        // Scope 1 is NEXT 1 and starts at the current record, so the pointer is put on the line
        // first.
        area(kWorking).go(first);
        kw::orders::ivscanner(1);
        kw::orders::ivrowtu();
        EXPECT_EQ(at(first, "nztu"), units) << factor;
    }
}

TEST_F(ScopeSteps, TheDiscountToTheCent)
{
    // The discount is rounded to the cent before it is taken off: 12.5 percent of 10.01 is
    // 1.25125, so 1.25 goes and 8.76 remains. Negative totals keep their sign, -40.1 giving -4.01
    // and -36.09.
    const struct {
        double total, percent, discount, rest;
    } cases[] = {{200, 12.5, 25, 175}, {10.01, 12.5, 1.25, 8.76}, {0, 10, 0, 0}, {-40.1, 10, -4.01, -36.09}};
    for (const auto& c : cases) {
        kw::core::setPublic("oxdpercnt", Value::numeric(c.percent, 2));
        kw::orders::ivdiscount(Value::numeric(c.total, 2));
        EXPECT_DOUBLE_EQ(kw::core::globalValue("odiscamnt").number(), c.discount) << c.total;
        EXPECT_DOUBLE_EQ(kw::core::globalValue("o_priced").number(), c.rest) << c.total;
    }
}

TEST_F(ScopeSteps, TheRunsOfEditionQob)
{
    twoBlocks();
    globals().dimension("xxzruns", 2, 6);
    // Each run is a letter and the pieces for five size columns, 12 in all for both. 24 units are
    // therefore two full runs: A gives 4, 6, 6, 4 and 4, while B puts all 24 in the first column
    // and leaves the others blank.
    const std::vector<std::vector<Value>> runs{{text("A"), num(2), num(3), num(3), num(2), num(2)},
                                               {text("B"), num(12), num(0), num(0), num(0), num(0)}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            globals().setElement("xxzruns", r + 1, c + 1, runs[r][c]);
    // The double looks up the letter in lcrun and leaves the row number in xxzr. An unknown letter
    // keeps the row passed as argument 3, so Z is spread like A.
    kw::core::addProcedure("findxxline", [this](kw::rt::ProcedureCall& c) {
        const std::string letter = trim(kw::core::globalText("lcrun"));
        int row = static_cast<int>(c.arg(3).number());
        for (int r = 1; r <= 2; ++r)
            if (trim(globals().element("xxzruns", r, 1).text()) == letter)
                row = r;
        kw::core::setPublic("xxzr", num(row));
        return Value::logical(true);
    });
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"B", {"24", "", "", "", ""}}, {"A", {"4", "6", "6", "4", "4"}}, {"Z", {"4", "6", "6", "4", "4"}}};
    for (const auto& [run, cells] : cases) {
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(first);
        itt.replace("pt", text(run));
        itt.replace("nztu", num(24));
        kw::orders::ivscanner(1);
        kw::orders::ivzruns();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(at(first, ("nz" + std::to_string(i + 1)).c_str()), cells[static_cast<size_t>(i)]) << run;
    }
    // This reads the state after the last case, Z, which put 6 in column 2; the line TB2 adds its
    // 2.
    EXPECT_EQ(at(subtotal, "nz2"), "8") << "the columns follow: 6 of the run and 2 of the other line";
}

} // namespace
} // namespace kw::test
