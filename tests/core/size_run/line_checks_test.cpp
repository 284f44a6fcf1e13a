// Lines without units, and edition QOB's ratio letter and year code.
#include "core/size_run/line_checks.h"
#include "core/vendor_setup/vendor_setup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Uses the vendor setup fixture for its work areas, procedures and scripted Ui.
class LineChecks : public VendorSetupTest {};

// Counts working lines whose units `nztu` are 0. With true, lines that still have remaining units
// in `nzru` are left out. The count must leave the caller's area and the table's row alone.
TEST_F(LineChecks, LinesWithoutUnits)
{
    // Another area is selected on purpose, so the count has to find the working lines table by
    // itself.
    area(kw::core::kCustomerArea);
    EXPECT_EQ(kw::core::lin_zeros(false), 0) << "an empty table";
    const struct {
        double units;
        double remaining;
        bool deleted;
    } rows[] = {{0, 0, false}, {0, 3, false}, {4, 0, false}, {0, 0, true}, {0, 0, false}};
    for (const auto& r : rows)
        appendRow(kw::core::kWorkingLinesArea,
                  {{"nztu", Value::numeric(r.units, 0)}, {"nzru", Value::numeric(r.remaining, 0)}}, r.deleted);
    kw::rt::WorkArea& itt = area(kw::core::kWorkingLinesArea);
    itt.go(3);
    area(kw::core::kCustomerArea);
    // Rows 1, 2 and 5 have no units. Row 3 has 4, and row 4 has none but is deleted.
    EXPECT_EQ(kw::core::lin_zeros(false), 3) << "deleted rows are not counted";
    // Row 2 drops out because 3 units remain, which leaves rows 1 and 5.
    EXPECT_EQ(kw::core::callProcedure("lin_zeros", {Value::logical(true)}).number(), 2);
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCustomerArea);
    EXPECT_EQ(itt.recno(), 3u);
    // Under the table's filter.
    itt.setFilter(kw::rt::BoundExpr("nzru = 0"));
    // The filter hides row 2, so the plain count drops from 3 to 2 with no change in the argument.
    EXPECT_EQ(kw::core::lin_zeros(false), 2);
}

TEST_F(LineChecks, TheRatioLetterMustBeInTheRatioList)
{
    std::vector<std::string> looked;
    // Stands in for the lookup in the ratio list. Its second argument is an expression in text
    // form, so it is evaluated to get the letter.
    kw::core::addProcedure("findxxline", [&](kw::rt::ProcedureCall& c) {
        const std::string letter = kw::core::programRuntime().interpreter.evaluator().evaluate(c.arg(1).text()).text();
        looked.push_back(c.arg(0).text() + " " + letter);
        kw::core::setPublic("xxzr", Value::numeric(letter == "B" ? 2 : 0, 0));
        return Value::logical(true);
    });
    EXPECT_TRUE(kw::core::validqob5("B"));
    ui_->expectBox(kw::rt::answer::Ok, "That ratio letter is not in the ratio list.");
    EXPECT_FALSE(kw::core::callProcedure("validqob5", {text("Q")}).logical());
    // One lookup per call, both in the same list, in the order of the calls.
    EXPECT_EQ(looked, (std::vector<std::string>{"_QXT0NIZ10 B", "_QXT0NIZ10 Q"}));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

// The code is '2' when the ship date is on or after the beginning of the year in `vboydate`, and
// '1' otherwise. A missing or empty date on either side also gives '1'.
TEST_F(LineChecks, TheYearCodeOfTheShipDate)
{
    // Dates are day numbers, so `jan1 - 1` is 31 December 2025 and `jan1 + 40` is 10 February
    // 2026.
    const int32_t jan1 = kw::rt::julianFromYmd(2026, 1, 1);
    const struct {
        const char* name;
        Value beginning;
        Value shipDate;
        const char* code;
    } cases[] = {
        {"no beginning of year", Value::date(0), Value::date(jan1 + 40), "1"},
        {"no such value at all", Value(), Value::date(jan1 + 40), "1"},
        {"shipped before it", Value::date(jan1), Value::date(jan1 - 1), "1"},
        {"shipped on it", Value::date(jan1), Value::date(jan1), "2"},
        {"shipped after it", Value::date(jan1), Value::date(jan1 + 200), "2"},
        {"no ship date", Value::date(jan1), Value::date(0), "1"},
    };
    for (const auto& c : cases) {
        // A default Value is logical, which marks the case where the variable must not exist at
        // all; releasing it also removes the value set by the case before.
        if (c.beginning.isLogical())
            globals().release("vboydate");
        else
            kw::core::setPublic("vboydate", c.beginning);
        kw::core::setPublic("oxsdate", c.shipDate);
        kw::core::callProcedure("vboyd_qob");
        EXPECT_EQ(kw::core::globalText("oxycode"), c.code) << c.name;
    }
}

} // namespace
} // namespace kw::test
