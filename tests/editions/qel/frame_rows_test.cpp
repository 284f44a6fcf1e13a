// The QEL frame-row programs on the demo's working lines, reached through
// the size-run hooks: the edition's block build (one block per call, also
// when the whole frame is built with the block hook in the hook list), the
// marks on label, subtotal and order-total rows, and the customization
// total rows the edition has none of.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelFrameRows : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        kw::rt::workAreas().select(kw::core::kWorkingLinesArea);
    }
    void hookList(const std::vector<std::string>& names)
    {
        kw::rt::Globals& g = program().globals;
        g.dimension("xxlibprocs", static_cast<int>(names.size()), 0, kw::rt::VarScope::Public);
        for (size_t i = 0; i < names.size(); ++i)
            g.setElement("xxlibprocs", static_cast<int>(i + 1), 0, Value::character(names[i]));
    }
    static kw::rt::WorkArea& itt() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    static std::string cell(const char* field) { return kw::rt::trimmed(itt().value(field).text()); }
    // zord of every row, in table order.
    static std::vector<std::string> kinds()
    {
        std::vector<std::string> out;
        for (itt().goTop(); !itt().eof(); itt().skip(1))
            out.push_back(cell("zord"));
        return out;
    }
    // Two item rows of two blocks: the demo's adult and towel scales.
    static void items()
    {
        const struct {
            const char *line, *group, *names, *scale;
        } rows[] = {{"_X0001", "_G0001", "Shirts", "_Z0001"}, {"_X0003", "_G0002", "Towels", "_Z0002"}};
        for (const auto& r : rows) {
            itt().appendBlank();
            itt().replace({{itt().fieldIndex("zord"), Value::character("2")},
                           {itt().fieldIndex("zsex"), Value::numeric(1, 1)},
                           {itt().fieldIndex("x_id"), Value::character(r.line)},
                           {itt().fieldIndex("g_id"), Value::character(r.group)},
                           {itt().fieldIndex("gnames"), Value::character(r.names)},
                           {itt().fieldIndex("z_id"), Value::character(r.scale)}});
        }
    }
    Value addBlock()
    {
        std::vector<Value> args = {Value::numeric(1, 1), Value::character("_G0001"), Value::character("Shirts"),
                                   Value::character("_Z0001"), Value::character("S-XXL")};
        return qel::callHook("ITT_ADD0", args);
    }
};

TEST_F(QelFrameRows, TheBlockHookBuildsTheBlockTheCommonWay)
{
    hookList({"ITT_ADD1", "ITT_ADD3"});
    const uint32_t before = itt().reccount();
    const Value sizes = addBlock();
    ASSERT_TRUE(sizes.isNumber());
    EXPECT_EQ(sizes.number(), 5) << "the sizes of the demo's adult scale";
    ASSERT_EQ(itt().reccount(), before + 3);
    const struct {
        const char* kind;
        const char* mark; // emb_yn
    } rows[] = {{"1", "-"}, {"3", "-"}, {"6", ""}};
    for (uint32_t i = 0; i < 3; ++i) {
        itt().go(before + 1 + i);
        SCOPED_TRACE(rows[i].kind);
        EXPECT_EQ(cell("zord"), rows[i].kind);
        EXPECT_EQ(cell("g_id"), "_G0001");
        EXPECT_EQ(cell("z_id"), "_Z0001");
        EXPECT_EQ(cell("gnames"), "Shirts");
        EXPECT_EQ(itt().value("zsex").number(), 1);
        EXPECT_EQ(cell("emb_yn"), rows[i].mark);
    }
    itt().go(before + 1);
    EXPECT_EQ(cell("nz1"), "S");
    EXPECT_EQ(cell("nz5"), "XXL");
    EXPECT_EQ(cell("nz6"), "");
    itt().go(before + 2);
    EXPECT_EQ(cell("itt_scode"), "Sub Total");
    EXPECT_EQ(itt().value("znums").number(), 5);
}

TEST_F(QelFrameRows, TheWholeFrameWithTheBlockHookGetsOneLabelRowPerBlock)
{
    // The edition's block build goes back to the common build, never to
    // the block hook again.
    hookList({"ITT_ADD0"});
    items();
    kw::core::callProcedure("itemtmakeb");
    const std::vector<std::string> built = kinds();
    const auto count = [&](const char* k) { return std::count(built.begin(), built.end(), std::string(k)); };
    EXPECT_EQ(count("1"), 2);
    EXPECT_EQ(count("3"), 2);
    EXPECT_EQ(count("6"), 2);
    EXPECT_EQ(count("2"), 2);
    EXPECT_EQ(count("9"), 1);
    EXPECT_EQ(kw::core::globalValue("zmax").number(), 5);
}

TEST_F(QelFrameRows, TheLabelAndSubtotalMarksAfterARebuiltFrame)
{
    items();
    kw::core::callProcedure("itemtmakeb"); // no block hooks: unmarked
    const std::vector<std::string> built = kinds();
    ASSERT_EQ(std::count(built.begin(), built.end(), std::string("1")), 2);
    itt().goTop();
    itt().skip(1);
    const uint32_t at = itt().recno();
    std::vector<Value> rebuilt = {Value::logical(false)};
    qel::runByName("xxad1Qel", rebuilt);
    EXPECT_EQ(itt().recno(), at) << "the row it stood on";
    for (itt().goTop(); !itt().eof(); itt().skip(1))
        EXPECT_EQ(cell("emb_yn"), cell("zord") == "1" ? "-" : "") << cell("zord");
    std::vector<Value> all = {Value::logical(false)};
    qel::runByName("xxAd3Qel", all);
    for (itt().goTop(); !itt().eof(); itt().skip(1)) {
        const std::string kind = cell("zord");
        EXPECT_EQ(cell("emb_yn"), kind == "1" || kind == "3" ? "-" : "") << kind;
    }
}

TEST_F(QelFrameRows, TheTotalRowsTakeTheMarkAndKeepTheirOrder)
{
    hookList({"ITT_ADD9", "ITT_ADDEMB"});
    kw::core::setPublic("oxdpercnt", Value::numeric(10, 2));
    kw::core::callProcedure("itt_add9");
    std::vector<std::string> totals;
    for (itt().goTop(); !itt().eof(); itt().skip(1)) {
        const std::string kind = cell("zord");
        totals.push_back(kind);
        if (kind == "9") {
            EXPECT_EQ(cell("emb_yn"), "-");
            // The discount row follows: the caption the totals step wrote
            // after the hook is on the order-total row.
            EXPECT_EQ(cell("itt_scode"), kw::core::vendorText("vsubname"));
        }
    }
    EXPECT_EQ(totals, (std::vector<std::string>{"9", "B", "C"})) << "no customization rows of the edition's own";
}

} // namespace
} // namespace kw::test
