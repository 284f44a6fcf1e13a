// The QEL copy keys of the customization, leg and date cells, reached by
// their bare hook names as the key map binds them, over one block of item
// rows with a label row, a line that may not be customized, a line whose
// leg may not change, an item of a scale spread, a line of another block
// and a subtotal row.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/size_run_hooks/size_run_cells.h"
#include "runtime/value/text_trim.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

constexpr int32_t kDay = 2461000;

class QelCellCopyKeys : public DemoRuntimeTest {
protected:
    struct Line {
        const char* kind;
        const char* tape = "";
        const char* shown = "";
        const char* leg = "";
        bool legChange = true;
        const char* group = "G1";
        const char* spread = "";
        int32_t day = kDay;
    };
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        for (const char* name : {"itt_line", "itemupdown"})
            program().registry.add(name, [this, name](kw::rt::ProcedureCall&) {
                calls.push_back(name);
                return Value::logical(true);
            });
        grid.setProperty("itt_emb", QVariant(1));
        kw::core::setPublic("osizerun", kw::rt::objectValue(&grid));
        qel::itt_ivf12();
        standardLines();
    }
    void standardLines()
    {
        lines({{"1"},
               {"2", "T1", "t1,rd,lc", "L1", true, "G1", "", kDay + 7},
               {"2", "", "", "L2", false},
               {"2", "", "N/A", "L3"},
               {"2", "", "", "L4", true, "G1", "2"},
               {"2", "", "", "L5", true, "G2"},
               {"3"}});
    }
    void lines(const std::vector<Line>& rows)
    {
        const std::string path = home_ + "/qelitt.dbf";
        std::vector<std::vector<Value>> values;
        for (const Line& l : rows)
            values.push_back({text(l.kind), Value::numeric(1, 1), text(l.group), text("_Z0001"), text(l.spread),
                              Value::logical(l.legChange), text(l.leg), text(l.shown), text(l.tape),
                              text(*l.tape ? "LC" : ""), text(*l.tape ? "RD" : ""), text(*l.tape ? "GO TEAM" : ""),
                              Value::date(l.day)});
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path,
                  {field("ZORD", 'C', 1), field("ZSEX", 'N', 4, 1), field("G_ID", 'C', 10), field("Z_ID", 'C', 10),
                   field("SCL_ZORD", 'C', 1), field("LEGCHANGE", 'L'), field("LEG", 'C', 10),
                   field("ITT_EMB1", 'C', 30), field("EMB_TP1", 'C', 20), field("EMB_PC1", 'C', 4),
                   field("EMB_CD1", 'C', 4), field("EMB1_KB1", 'C', 30), field("SHIPDATE", 'D')},
                  values);
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    kw::rt::WorkArea& itt() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    void at(uint32_t row) { itt().go(row); }
    std::string cell(uint32_t row, const char* field)
    {
        at(row);
        return kw::rt::trimmed(itt().value(field).text());
    }
    void key(const char* hook, int k) { kw::core::callProcedure(hook, {Value::numeric(k, 0)}); }
    static Value text(const std::string& s) { return Value::character(s); }
    static std::string shown(const Value& v)
    {
        return v.isDate() ? std::to_string(v.julianDay()) : kw::rt::trimmed(v.text());
    }

    QObject grid;
    std::vector<std::string> calls;
};

TEST_F(QelCellCopyKeys, TheCustomizationCopyGoesOntoTheBlocksCustomizableLines)
{
    at(3);
    ui_->expectBox(1);
    key("FKEYEMB", 5);
    EXPECT_EQ(cell(3, "EMB_TP1"), "") << "nothing pasted before a copy";

    at(2);
    key("FKEYEMB", 3);
    at(3);
    key("FKEYEMB", 5);
    for (const char* f : {"EMB_TP1", "EMB_PC1", "EMB_CD1", "EMB1_KB1", "ITT_EMB1"})
        EXPECT_EQ(cell(3, f), cell(2, f)) << f;
    EXPECT_EQ(cell(3, "ITT_EMB1"), "t1,rd,lc");
    EXPECT_EQ(cell(4, "ITT_EMB1"), "N/A") << "a line that may not be customized";
    EXPECT_EQ(cell(4, "EMB_TP1"), "");
    EXPECT_EQ(cell(5, "EMB_TP1"), "") << "an item of a scale spread";
    EXPECT_EQ(cell(6, "EMB_TP1"), "") << "another block";
    EXPECT_EQ(calls, std::vector<std::string>{"itemupdown"});
    calls.clear();

    // Another customization cell has its own copy: nothing copied there yet.
    grid.setProperty("itt_emb", QVariant(2));
    at(3);
    key("FKEYEMB", 4);
    EXPECT_TRUE(calls.empty()) << "the working lines have no second customization";
    grid.setProperty("itt_emb", QVariant(1));

    // Refusals: a line that may not be customized gives no copy, a subtotal row no key at all.
    at(4);
    ui_->expectBox(1);
    key("FKEYEMB", 3);
    at(7);
    key("FKEYEMB", 4);
    EXPECT_EQ(calls, std::vector<std::string>{"itt_line"});
    EXPECT_EQ(cell(7, "EMB_TP1"), "");
}

TEST_F(QelCellCopyKeys, TheLegAndDateCopiesSkipTheLinesThatCannotTakeThem)
{
    kw::core::setPublic("datevar", text("shipdate"));
    const struct {
        const char* hook;
        const char* field;
        int paste;
        std::vector<uint32_t> changed;
    } cases[] = {
        {"FKEYLEG", "LEG", 5, {2, 4}},      // the leg may not change on 3; 5 is a spread item
        {"FKEYLEG", "LEG", 4, {2}},         // F4 on row 3, whose leg may not change
        {"FKEYDAT", "SHIPDATE", 5, {2, 3, 4}},
        {"FKEYDAT", "SHIPDATE", 4, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + " F" + std::to_string(c.paste));
        standardLines();
        at(2);
        key(c.hook, 3);
        at(3);
        key(c.hook, c.paste);
        at(2);
        const std::string copied = shown(itt().value(c.field));
        for (uint32_t row = 2; row <= 6; ++row) {
            at(row);
            const bool same = shown(itt().value(c.field)) == copied;
            const bool expected = std::find(c.changed.begin(), c.changed.end(), row) != c.changed.end();
            EXPECT_EQ(same, expected) << row;
        }
    }
    // A date key outside a date cell has no field to work on.
    kw::core::setPublic("datevar", text(""));
    calls.clear();
    at(2);
    key("FKEYDAT", 3);
    key("FKEYDAT", 4);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace kw::test
