// The size-run browse values and one size cell put back or set.
#include "core/size_run/size_run_values.h"
#include "core/vendor_setup/vendor_setup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks the public values that itt_public prepares for the browse and the way sku_prior writes
// one size cell. Five procedures are replaced by doubles that log their calls and move the working
// lines to the top, so the tests see which recomputations ran and whether sku_prior copes with a
// moved record. A cell test adds a row with itemRow, describes the edit with editing, calls
// sku_prior and reads the result with cell.
class SizeRunValues : public VendorSetupTest {
protected:
    void SetUp() override
    {
        VendorSetupTest::SetUp();
        for (const char* name : {"itemttitle", "ivcoltu", "ivscanner", "ivrowtu", "ivsubtu"})
            kw::core::addProcedure(name, [this, name](kw::rt::ProcedureCall& c) {
                // The log entry is the name followed by the arguments as integers: one argument of
                // 1 gives "ivcoltu 1", none gives "ivrowtu".
                std::string call = name;
                for (int i = 0; i < c.passed(); ++i)
                    call += " " + std::to_string(static_cast<int>(c.arg(static_cast<size_t>(i)).number()));
                calls.push_back(call);
                // Each recomputation may leave the table elsewhere.
                kw::rt::workAreas().at(kw::core::kWorkingLinesArea).goTop();
                return Value::character("QEL - Size Runs");
            });
    }
    // An item row of the working lines with a first cell and its scale size.
    uint32_t itemRow(const std::string& cell, int sizes)
    {
        // The row of kind 1 comes first so that the item is not the top row; otherwise goTop in
        // the doubles would leave the table on the item and prove nothing.
        appendRow(kw::core::kWorkingLinesArea, {{"zord", text("1")}});
        return appendRow(kw::core::kWorkingLinesArea,
                         {{"zord", text("2")}, {"nz1", text(cell)}, {"znums", Value::numeric(sizes, 0)}});
    }
    std::string cell(uint32_t row)
    {
        kw::rt::WorkArea& itt = area(kw::core::kWorkingLinesArea);
        // The row is addressed by number because the doubles may have moved the record.
        itt.go(row);
        std::string s = itt.value("nz1").text();
        // Drops the padding of the field. For a cell of blanks only, find_last_not_of gives npos,
        // npos + 1 wraps to 0, and the whole string is erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    void editing(uint32_t row, const std::string& prefix, const Value& quantity)
    {
        // These publics tell sku_prior which cell is edited and what it held on entry: the row,
        // the field name with its matching cell number, then the mark and the quantity.
        kw::core::setPublic("zrecno", Value::numeric(row, 0));
        kw::core::setPublic("nz", text("nz1"));
        kw::core::setPublic("sizecell", Value::numeric(1, 0));
        kw::core::setPublic("sizeprefix", text(prefix));
        kw::core::setPublic("sizevalue", quantity);
    }

    std::vector<std::string> calls;
};

TEST_F(SizeRunValues, TheBrowseValuesFollowTheOrder)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "an open order" : "a sent order");
        kw::core::setPublic("o_notsent", Value::logical(open));
        // A text left here must turn into the number 0, which shows that the value is filled again
        // and not kept.
        kw::core::setPublic("nztu", text("left over"));
        kw::core::itt_public(true);
        EXPECT_EQ(kw::core::globalText("noed"), open ? "" : "noedit");
        EXPECT_EQ(kw::core::globalText("browtitle"), "QEL - Size Runs");
        EXPECT_EQ(globals().get("altu").number(), 0);
        EXPECT_TRUE(globals().get("nztu").isNumber() && globals().get("nztu").number() == 0);
        EXPECT_EQ(globals().get("uprice").decimals(), 2) << "the blank of the field";
        EXPECT_EQ(kw::core::globalText("pt"), " ");
        EXPECT_TRUE(globals().get("sizeprefix").isLogical()) << "declared, not filled";
    }
    kw::core::callProcedure("itt_public", {Value::logical(false)});
    for (const char* name : kw::core::kBrowseValueNames)
        EXPECT_FALSE(globals().exists(name)) << name;
}

TEST_F(SizeRunValues, WithoutAQuantityTheCellGetsBackItsValueOnEntry)
{
    const struct {
        const char* prefix;
        Value quantity;
        const char* cell;
    } cases[] = {
        {"*", Value::numeric(5, 0), "*5"},
        {"-", Value::numeric(0, 0), "-"}, // the mark alone for 0
        {" ", Value::numeric(12, 0), " 12"},
        {"!", Value::character("7"), "!7"},
    };
    for (const auto& c : cases) {
        // A new row for each case, holding " 99", which matches none of the expected cells, so a
        // cell left unwritten fails.
        const uint32_t row = itemRow(" 99", 5);
        editing(row, c.prefix, c.quantity);
        kw::core::callProcedure("sku_prior");
        EXPECT_EQ(cell(row), c.cell) << c.cell;
    }
    EXPECT_TRUE(calls.empty()) << "nothing is computed again";
}

TEST_F(SizeRunValues, WithAQuantityTheTotalsAreComputedAgain)
{
    const uint32_t row = itemRow("*5", 5);
    editing(row, "*", Value::numeric(5, 0));
    // The passed 7 replaces the 5 held on entry, and the mark "*" gives way to a blank: "*5"
    // becomes " 7".
    kw::core::callProcedure("sku_prior", {Value::numeric(7, 0)});
    EXPECT_EQ(cell(row), " 7");
    // The order counts as well as the names, since the whole log is compared.
    EXPECT_EQ(calls, (std::vector<std::string>{"ivcoltu 1", "ivscanner 1", "ivrowtu", "ivsubtu"}));
    EXPECT_EQ(globals().get("znums").number(), 5) << "the line's scale";
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kWorkingLinesArea);

    // With the size scales open, the scale the line leads to.
    appendRow(kw::core::kSizeScalesArea, {{"z_id", text("Z1")}, {"znums", Value::numeric(12, 0)}});
    // The quantity 0 leaves only the blank mark, which cell trims to an empty string. The scale
    // now comes from the row just added, 12 instead of the line's 5.
    kw::core::sku_prior(0);
    EXPECT_EQ(cell(row), "") << "a blank mark alone";
    EXPECT_EQ(globals().get("znums").number(), 12);
    // A text is refused as an argument, though sizevalue may hold one, as the "!7" case shows.
    EXPECT_EQ(kw::test::errorOf([] { kw::core::callProcedure("sku_prior", {Value::character("7")}); }),
              kw::rt::err::DataTypeMismatch);
}

} // namespace
} // namespace kw::test
