// The validations of the size-run cells over a demo order: what a typed
// quantity becomes (or why it is refused), the price-class letter, the
// embroidery flag and the logo cells; and the made-to-order flag.
#include "orders/line_entry/logos.h"
#include "orders/size_run/cell_validation.h"
#include "orders/size_run/entry_rules.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/keyboard.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Puts one item row with " 3" in three sizes on the working lines, then types into its cells the
// way the grid does: the field is replaced and the matching validation is called. The outcome is
// read from the row, the return value, the boxes shown and the type-ahead queue. A size cell needs
// iwsz on entry before ivsz on leaving.
class CellValidation : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        appendRow(kw::core::kCatalogLinesArea, {{"x_id", text("_XTA1")}, {"xlav", Value::logical(true)}});
        row = item(kWorking, "S5", 1, "TA1", {" 3", " 3", " 3"});
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        itt.replace("noavrecs", num(1));
        // With 20 available in each of the five sizes, a typed 20 is accepted and 21 is refused.
        for (int i = 1; i <= 5; ++i)
            itt.replace("wz" + std::to_string(i), num(20));
        itt.flush();
        kw::core::setPublic("oxavlimit", num(1));
        kw::core::setPublic("altu", num(0));
    }
    void TearDown() override
    {
        // A refusal can leave keys queued to move the cursor, and they must not reach the next
        // test.
        kw::rt::keyboard().clearTypeahead();
        WorkingLinesTest::TearDown();
    }
    // Goes back to the test's record on each call, since a validation may have moved the table.
    // The reference is to the work area, so it shows this row only until the next move.
    kw::rt::WorkArea& line()
    {
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        return itt;
    }
    std::string value(const char* field) { return trim(line().value(field).text()); }
    uint32_t row = 0;
};

TEST_F(CellValidation, TypedQuantitiesAreStoredWithTheirMarkOrRefused)
{
    // Demo marks: more than available "!"; 20 of each size available.
    const struct {
        const char* typed;
        const char* stored;
        const char* box; // a fragment of the refusal, or nothing
        bool result;     // what the size form hears
        // What the cell holds on entry, " 3" unless a case says otherwise. With "?3" an accepted 7
        // loses the mark, while a refused "*7" brings "?3" back whole.
        const char* entry = " 3";
    } cases[] = {
        {"12", " 12", nullptr, true},
        {"  7 ", " 7", nullptr, true},
        {"0", " ", nullptr, true},
        {"", " ", nullptr, true},
        {"?7", " 7", nullptr, true, "?3"},
        {"*7", "?3", "digits only", false, "?3"},
        {"20", " 20", nullptr, true},
        {"-5", " 3", "digits only", false}, // "-" is the no-size mark
        {"1.5", " 3", "digits only", false},
        {"A5", " 3", "digits only", false},
        {"5x", " 3", "digits only", false},
        // More than available is put back, and the size form goes on.
        {"21", " 3", "exceeds availability", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        line().replace("nz1", text(c.entry));
        // The entry value must be in the field when iwsz runs: it is overwritten before ivsz,
        // which can put it back only if it was remembered here.
        ASSERT_TRUE(kw::orders::iwsz(1)) << "the cell may be entered";
        line().replace("nz1", text(c.typed));
        if (c.box)
            ui_->expectBox(1, c.box);
        // The true marks a call from the size form, which hears false for "digits only" but true
        // for a quantity above availability.
        EXPECT_EQ(kw::orders::ivsz(1, true), c.result);
        EXPECT_EQ(line().value("nz1").text().substr(0, std::string(c.stored).size()), c.stored);
    }
}

TEST_F(CellValidation, AQuantityFromTheGridIsRecalculatedAndARefusalGoesBackToTheCell)
{
    ASSERT_TRUE(kw::orders::iwsz(2));
    line().replace("nz2", text("4"));
    // Forgets the calls made so far, so that those found below were made by ivsz.
    calls.clear();
    EXPECT_TRUE(kw::orders::ivsz(2));
    EXPECT_EQ(value("nz2"), "4");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ivcoltu 2"), calls.end()) << "the block's column total";
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ivsubtu"), calls.end()) << "the block's and order's totals";

    // Empties the queue, so the key found at the end was put there by the refusal.
    kw::rt::keyboard().clearTypeahead();
    ASSERT_TRUE(kw::orders::iwsz(2));
    line().replace("nz2", text("-5"));
    ui_->expectBox(1, "digits only");
    calls.clear();
    EXPECT_TRUE(kw::orders::ivsz(2)) << "the grid leaves the cell; the cursor is sent back";
    EXPECT_EQ(value("nz2"), "4");
    EXPECT_TRUE(calls.empty()) << "nothing is recalculated";
    EXPECT_FALSE(kw::rt::keyboard().empty());
}

TEST_F(CellValidation, PriceClassLettersOverrideTheOrdersClass)
{
    area(kw::core::kVendorArea).replace("viclass", num(3));
    kw::core::setPublic("oxpcode", text("A"));
    kw::core::setPublic("onclassno", num(1));
    // The order's own class is A, number 1. Typing "a" or nothing therefore stores a blank with po
    // false and px 1, while "C" is stored as "c" with po true and px 3. The refused "d" stays in
    // the field.
    const struct {
        const char* typed;
        bool accepted;
        const char* pt;
        bool po;
        int px;
    } cases[] = {{"b", true, "b", true, 2}, {"C", true, "c", true, 3}, {"a", true, "", false, 1},
                 {"", true, "", false, 1},  {"d", false, "d", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        line().replace("pt", text(c.typed));
        // Both are reset for each case, so px 0 after "d" shows that a refused letter sets no
        // class number.
        line().replace("po", Value::logical(false));
        line().replace("px", num(0));
        EXPECT_EQ(kw::orders::ivpt(), c.accepted);
        EXPECT_EQ(value("pt"), c.pt);
        EXPECT_EQ(line().value("po").logical(), c.po);
        EXPECT_EQ(static_cast<int>(line().value("px").number()), c.px);
        kw::rt::keyboard().clearTypeahead();
    }
    EXPECT_EQ(kw::orders::iept(), "Invalid Classification.  Valid keys are (a), (b), (c), or (Del)...");
}

TEST_F(CellValidation, TheEmbroideryFlagFollowsTheTapeAndTheLine)
{
    // Without a tape "y" falls back to N, the old value. On a line that is not embroiderable "Y"
    // asks first: answer 6 keeps Y, 7 stores "-", and "N" becomes "-" without asking.
    const struct {
        const char* tape;
        bool embroiderable;
        const char* typed;
        int answer; // 0: no box
        const char* stored;
    } cases[] = {{"", true, "y", 1, "N"},    {"T1", true, "y", 0, "Y"}, {"T1", true, "n", 0, "N"},
                 {"T1", true, "q", 0, ""},   {"T1", false, "Y", 6, "Y"}, {"T1", false, "Y", 7, "-"},
                 {"T1", false, "N", 0, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tape) + "/" + c.typed);
        area(kw::core::kCatalogLinesArea).replace("xlemb", Value::logical(c.embroiderable));
        kw::core::setPublic("oxtape", text(c.tape));
        kw::core::setPublic("old_yn", text("N"));
        line().replace("emb_yn", text(c.typed));
        if (c.answer)
            ui_->expectBox(c.answer);
        kw::orders::ivet();
        EXPECT_EQ(value("emb_yn"), c.stored);
        // Only the question with two outcomes leaves its choice in oc: 1 after answer 6, 2 after
        // answer 7.
        if (c.answer > 1) {
            EXPECT_EQ(static_cast<int>(kw::core::globalValue("oc").number()), c.answer == 6 ? 1 : 2);
        }
    }
}

TEST_F(CellValidation, LogosAndTheMadeToOrderFlag)
{
    EXPECT_EQ(kw::orders::logoletter(1), "A");
    EXPECT_EQ(kw::orders::logoletter(5), "E");
    EXPECT_EQ(kw::orders::logostring(), "");
    line().replace("c", text("x"));
    kw::core::setPublic("nologos", num(3));
    kw::orders::ivja(3);
    // Column 1 is empty and has to stay so; only a filled cell gets its letter.
    kw::orders::ivja(1);
    EXPECT_EQ(value("c"), "C") << "anything typed becomes the column's letter";
    EXPECT_EQ(value("a"), "");
    line().replace("a", text("A"));
    EXPECT_EQ(kw::orders::logostring(), "A,C");

    kw::rt::Globals& g = globals();
    g.dimension("xxlogos", 6, 7, kw::rt::VarScope::Public);
    g.setElement("xxlogos", 1, 2, text("Eagle  "));
    g.setElement("xxlogos", 1, 3, text("   "));
    g.setElement("xxlogos", 1, 4, text("Left chest"));
    // Long enough to overrun the box: "Eagle, " is 7 characters and "Left chest, " 12, so 31 of
    // the 60 letters fit into 50. The blank element 3 leaves no stray comma.
    g.setElement("xxlogos", 1, 5, text(std::string(60, 'w')));
    const std::string box = kw::orders::logobox(1);
    EXPECT_EQ(box.size(), 50u);
    EXPECT_EQ(box.substr(0, 20), "Eagle, Left chest, w");

    line().replace("ccopt2", text("X"));
    kw::orders::made2order();
    EXPECT_TRUE(line().value("mtoflag").logical());
    // The flag is still set from the "X" call, so this also shows that made2order clears it.
    line().replace("ccopt2", text("B"));
    kw::orders::made2order();
    EXPECT_FALSE(line().value("mtoflag").logical()) << "no option matrix: nothing made to order";

    std::string shortHeading, longHeading;
    kw::orders::jacqlabels(5, shortHeading, longHeading);
    EXPECT_EQ(shortHeading + "/" + longHeading, "Abbreviation/Location");
    kw::orders::jacqlabels(1, shortHeading, longHeading);
    EXPECT_EQ(longHeading, "Color");
}

} // namespace
} // namespace kw::test
