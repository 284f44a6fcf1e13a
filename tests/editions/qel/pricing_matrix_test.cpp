// The pricing matrix of the current order: one row per style on the working
// lines (each once, size-label and deleted rows left out), a column per
// price class, the price for every class filling classes a line has no
// price of its own for, blank cells for a line without prices; the form
// shows it read-only and closes on Close.
#include "classes/base_controls/grd_base.h"
#include "classes/base_form/cmd_base.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/pricing_matrix.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "support/demo_program.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

class PricingMatrixTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // Demo prices: _X0001/_X0002 at A 18.50 and B 16.75; _X0003 9.95 for every class.
        const struct {
            const char* zord;
            const char* line;
            bool deleted;
        } rows[] = {{"1", "", false},       {"2", "_X0002", false}, {"2", "_X0003", false}, {"2", "_X0002", false},
                    {"2", "_X0001", true}, {"2", "_X0099", false}};
        for (const auto& r : rows)
            appendRow(kw::core::kWorkingLinesArea, {{"ZORD", text(r.zord)}, {"X_ID", text(r.line)}}, r.deleted);
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoProgramTest::TearDown();
    }
    static kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(PricingMatrixTest, StylesOfTheOrderByPriceClass)
{
    const kw::editions::qel::PricingMatrix m = kw::editions::qel::pricingMatrix();
    EXPECT_EQ(m.classes, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(m.rows.size(), 3u);
    const struct {
        const char* line;
        const char* style;
        const char* colour;
        std::optional<double> a, b;
    } want[] = {{"_X0002", "PLO100", "WHT", 18.50, 16.75},
                {"_X0003", "TWL200", "IVR", 9.95, 9.95},
                {"_X0099", "", "", std::nullopt, std::nullopt}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& row = m.rows[i];
        EXPECT_EQ(row.line, want[i].line);
        EXPECT_EQ(row.style, want[i].style) << row.line;
        EXPECT_EQ(row.colour, want[i].colour) << row.line;
        ASSERT_EQ(row.prices.size(), 2u);
        EXPECT_EQ(row.prices[0], want[i].a) << row.line;
        EXPECT_EQ(row.prices[1], want[i].b) << row.line;
    }
}

TEST_F(PricingMatrixTest, ViewPricingMatrixShowsTheGridReadOnly)
{
    hook.expect("frm_xxcprqel", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Pricing Matrix");
        auto* grid = f.findChild<kw::classes::grd_base*>("grdMatrix");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->gridColumns(), 4);
        EXPECT_EQ(grid->rowCount(), 3);
        const auto cell = [grid](int r, int c) { return grid->model()->index(r, c).data().toString().trimmed().toStdString(); };
        EXPECT_EQ(grid->column(3)->header()->caption().toStdString(), "A");
        EXPECT_EQ(grid->column(4)->header()->caption().toStdString(), "B");
        EXPECT_EQ(cell(0, 0), "PLO100");
        EXPECT_EQ(cell(0, 2), "18.50");
        EXPECT_EQ(cell(0, 3), "16.75");
        EXPECT_EQ(cell(2, 2), "") << "no price, no figure";
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable);
        f.findChild<kw::classes::cmd_base*>("cmdClose")->Click();
        EXPECT_TRUE(f.isReleased());
    });
    kw::editions::qel::runByName("xxCPRqel");
}

} // namespace
} // namespace kw::test
