// Item options offered by the product, the part number that follows the
// first option, the whole-multiple check, the export text of the order
// type, the price class applied again, and the size-run title.
#include "orders/item_options/item_options.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Exercises the option list, part number, price class and title helpers of the working lines
// against small tables. The set-up adds an option definition table and a one-row table saying
// which options the product offers, and opens both in work areas. The tests then pass input
// through public variables and read the outcome from public variables, the option array or the
// fields of the working lines. Questions to the user are scripted beforehand with the expected box
// and its answer.
class ItemOptions : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // Three definitions are of kind 1 and one is of kind 2. OPTFIELD names the column of the
        // offer table that decides whether the option is offered.
        makeTable(native("data/QEL/xxopts.dbf"),
                  {field("OPTTYPE", 'N', 1), field("OPTFIELD", 'C', 10), field("OPTNAME", 'C', 4),
                   field("OPTNAMEL", 'C', 10), field("OPTUPCHARG", 'N', 6, 2)},
                  {{num(1), text("OPTA"), text("EMB"), text("Embroidery"), Value::numeric(2.5, 2)},
                   {num(1), text("OPTB"), text("MON"), text("Monogram"), Value::numeric(0, 2)},
                   {num(2), text("OPTA"), text("OTH"), text("Other kind"), Value::numeric(1, 2)},
                   {num(1), text("OPTC"), text("PAT"), text("Patch"), Value::numeric(12, 2)}});
        makeTable(native("data/QEL/xxoptmat.dbf"),
                  {field("OPTA", 'C', 1), field("OPTB", 'C', 1), field("OPTC", 'C', 1)},
                  {{text("Y"), text(" "), text("Y")}});
        areas().open(kw::orders::kOptionDefinitionsArea, native("data/QEL/xxopts.dbf"), "opt");
        // The offer table has a single row, which must be current because the columns are read
        // from it.
        areas().open(52, native("data/QEL/xxoptmat.dbf"), "opm").goTop();
    }
    std::string row(int n, int col) { return globals().element(kw::orders::kOptionListName, n, col).text(); }
};

TEST_F(ItemOptions, TheListHoldsTheOffersOfTheKind)
{
    // Kind 1 leaves EMB, MON and PAT. The OPTB column is blank, so MON drops out and two rows
    // remain, with PAT as row 2.
    kw::core::setPublic("ccj", num(1));
    kw::orders::makeccopts("PAT");
    EXPECT_EQ(kw::core::globalValue("noccopts").number(), 2);
    // The code takes 4 places, the name is padded to 10 and the charge is right-aligned in 7 with
    // two decimals, so the charges line up in the list.
    EXPECT_EQ(row(1, 1), "EMB  - Embroidery   2.50");
    EXPECT_EQ(trim(row(1, 2)), "EMB");
    EXPECT_EQ(row(2, 1), "PAT  - Patch       12.00");
    EXPECT_EQ(kw::core::globalValue("xxcc").number(), 2);

    kw::orders::makeccopts("XYZ");
    EXPECT_EQ(kw::core::globalValue("xxcc").number(), 0) << "a code not offered";

    // No definition has kind 3. The count is 0, yet the array keeps one row to show the message,
    // so the number of array rows can't be used as the number of options.
    kw::core::setPublic("ccj", num(3));
    kw::orders::makeccopts("");
    EXPECT_EQ(kw::core::globalValue("noccopts").number(), 0);
    EXPECT_EQ(globals().array(kw::orders::kOptionListName).rows(), 1);
    EXPECT_EQ(row(1, 1), "No Options...");
}

TEST_F(ItemOptions, ThePartNumberFollowsTheOptionRow)
{
    const uint32_t product =
        appendRow(4, {{"x_id", text("_XTA1")}, {"partnum1", text("P-ONE")}, {"partnum2", text("P-TWO")}});
    item(kWorking, "S5", 1, "TA1", {" 1"});
    const struct {
        int row;
        const char* part;
    } cases[] = {{2, "P-TWO"}, {3, "P-ONE"}, {0, "P-ONE"}};
    // Row 2 selects the second part number, while rows 3 and 0 fall back to the first. Row 2 comes
    // first, so the next case also shows the code being changed back.
    for (const auto& c : cases) {
        kw::core::setPublic("xxcc", num(c.row));
        area(4).go(product); // the demo catalog has products of its own
        kw::orders::mnfswap();
        EXPECT_EQ(trim(area(kWorking).value("mnfcode").text()), c.part) << c.row;
    }
}

TEST_F(ItemOptions, MultiplesAndOrderTypes)
{
    // 24 is twice 12 and passes without a box. 18 leaves a remainder of 6, so it is reported and
    // refused.
    EXPECT_TRUE(kw::orders::multipleof(24, 12));
    ui_->expectBox(1, "multiple");
    EXPECT_FALSE(kw::orders::multipleof(18, 12));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);

    // An empty type and an unknown letter both give the regular text.
    const std::pair<const char*, const char*> types[] = {{"S", "SPECL"}, {"P", "PROMO"}, {"C", "SPINV"},
                                                         {"L", "LOTCL"}, {"", "REGLR"},  {"X", "REGLR"}};
    for (const auto& [type, text_] : types) {
        kw::core::setPublic("oxordtyp", text(type));
        EXPECT_EQ(kw::orders::otp_str(), text_) << type;
    }
    kw::core::setPublic("o_model", Value::logical(false));
    kw::orders::model_mess(); // no box
    kw::core::setPublic("o_model", Value::logical(true));
    ui_->expectBox(1, "model");
    kw::orders::model_mess();
}

TEST_F(ItemOptions, ThePriceClassIsAppliedAgain)
{
    // Without overrides there is no question and all four rows get the class price. With three,
    // Yes keeps them and changes one row, while No changes all four.
    const struct {
        int overrides;
        int answer; // 6 Yes, 7 No; 0 no question
        int oc;
        int kept; // rows that keep their own price
    } cases[] = {{0, 0, 2, 0}, {3, 6, 1, 3}, {3, 7, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrides);
        // Emptying the working lines first keeps rows of the previous case out of the totals,
        // which rely on exactly four rows.
        kw::orders::itemtzap();
        for (int i = 0; i < 4; ++i) {
            item(kWorking, "S5", 1, "T" + std::to_string(i), {" 1"});
            kw::rt::WorkArea& itt = area(kWorking);
            // The starting class differs from the 3 applied later, so an untouched row can be told
            // from a changed one.
            itt.replace("px", num(1));
            if (i < c.overrides) {
                itt.replace("po", Value::logical(true));
                itt.replace("pt", text("b"));
            }
        }
        kw::core::setPublic("onclassno", num(3));
        if (c.answer)
            ui_->expectBox(c.answer, "prices of their own");
        kw::orders::itemtclass();
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(kw::core::globalValue("oc").number(), c.oc);
        int kept = 0, atClass = 0;
        kw::rt::WorkArea& itt = area(kWorking);
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            // A row counts as kept only if both the override mark and its price type survived.
            kept += itt.value("po").logical() && trim(itt.value("pt").text()) == "b";
            atClass += itt.value("px").number() == 3;
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(atClass, 4 - c.kept);
    }
}

TEST_F(ItemOptions, TheSizeRunTitle)
{
    // The padding blanks must not reach the title, and the ship-to name wins over the customer
    // name when it is filled.
    kw::core::setPublic("nxname", text("Alpha Sports   "));
    kw::core::setPublic("nsname", text("Alpha East"));
    EXPECT_EQ(kw::orders::itemttitle(), "Alpha East - Size Runs") << "the vendor keeps ship-to addresses";
    kw::core::setPublic("nsname", text(""));
    EXPECT_EQ(kw::orders::itemttitle(), "Alpha Sports - Size Runs");
    provideHooks({"itt_title"});
    // The hook hands its title back through the first argument. It is registered and the hook list
    // is built again before the title is asked for.
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "itt_title", [](kw::rt::ProcedureCall& c) {
        c.arg(0) = Value::character("Edition title");
        return Value::logical(true);
    });
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    EXPECT_EQ(kw::orders::itemttitle(), "Edition title");
}

} // namespace
} // namespace kw::test
