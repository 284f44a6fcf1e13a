// Leaving the QEL customization and date cells, through the IVEMB and
// IVDATE hooks: a typed customization text kept as the cell shows it, the
// value at entry put back where the grid may not change it, a paste kept;
// the date keys unbound on leaving a date cell. The cell is always accepted.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/work_areas.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelCellChecks : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        program().registry.add("dateflds", [this](kw::rt::ProcedureCall& c) {
            dateKeys.push_back(c.arg(0).isCharacter() ? c.arg(0).text() : "?");
            return Value::logical(true);
        });
        const std::string path = home_ + "/qelcells.dbf";
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        // A subtotal row, a plain item row, an item of a scale spread.
        makeTable(path, {field("ZORD", 'C', 1), field("SCL_ZORD", 'C', 1), field("ITT_EMB1", 'C', 30)},
                  {{text("3"), text(""), text("")}, {text("2"), text(""), text("")}, {text("2"), text("2"), text("")}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    kw::rt::WorkArea& itt() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    static Value text(const std::string& s) { return Value::character(s); }
    std::string cell() { return kw::core::trimmed(itt().value("ITT_EMB1").text()); }
    Value leaveEmb(int n)
    {
        std::vector<Value> args{Value::numeric(n, 0)};
        return qel::callHook("IVEMB", args);
    }
    std::vector<std::string> dateKeys;
};

TEST_F(QelCellChecks, LeavingACustomizationCell)
{
    const struct {
        uint32_t row;
        bool open, paste;
        const char* typed;
        const char* stored;
    } cases[] = {
        {2, true, false, "  T1,RD,LC ", "t1,rd,lc"}, // typed on a plain item row: the cell's own form
        {2, true, false, "", ""},                    // cleared
        {2, false, false, "t2,rd,lc", "t0,bk,cc"},   // a sent order keeps its value
        {1, true, false, "t2,rd,lc", "t0,bk,cc"},    // not an item row
        {3, true, false, "t2,rd,lc", "t0,bk,cc"},    // an item of a scale spread
        {2, true, true, "T9,RD,LC", "T9,RD,LC"},     // a paste is kept as pasted
    };
    for (const auto& c : cases) {
        itt().go(c.row);
        kw::core::setPublic("o_notsent", Value::logical(c.open));
        kw::core::setPublic("fkey45", Value::logical(c.paste));
        kw::core::setPublic("emb_when", text("t0,bk,cc"));
        itt().replace("ITT_EMB1", text(c.typed));
        const Value accepted = leaveEmb(1);
        EXPECT_TRUE(accepted.isLogical() && accepted.logical()) << c.row << " " << c.typed;
        EXPECT_EQ(cell(), c.stored) << c.row << " " << c.typed;
    }
}

TEST_F(QelCellChecks, ACustomizationCellTheTableLacksChangesNothing)
{
    itt().go(2);
    kw::core::setPublic("o_notsent", Value::logical(true));
    itt().replace("ITT_EMB1", text("T1"));
    EXPECT_TRUE(leaveEmb(4).logical());
    EXPECT_EQ(cell(), "T1");
}

TEST_F(QelCellChecks, LeavingADateCellUnbindsTheDateKeys)
{
    itt().go(2);
    std::vector<Value> args{Value::numeric(1, 0)};
    const Value accepted = qel::callHook("IVDATE", args);
    EXPECT_TRUE(accepted.isLogical() && accepted.logical());
    EXPECT_EQ(dateKeys, (std::vector<std::string>{""}));
}

} // namespace
} // namespace kw::test
