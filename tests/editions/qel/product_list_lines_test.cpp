// The product-line pick of a new QEL order, through its hook on the demo
// installation: the products of the order's product list become working
// lines without units, each once; a product the catalog does not offer is
// left out; with the initial-only flag an order that has lines gets none.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

Value text(const std::string& s) { return Value::character(s); }

class QelProductListLines : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        for (int area : {kw::core::kWorkingLinesArea, kw::core::kOrderLinesArea, kw::core::kProductListsArea,
                         kw::core::kCatalogLinesArea})
            kw::core::xxopen(area);
        kw::core::setPublic("o_id", text("_ORD1"));
        kw::core::setPublic("oxvln_name", text("CLUB STARTER")); // the demo's list: polo navy, towel ivory
        kw::core::setPublic("saveitemt", Value::logical(false));
    }
    static kw::rt::WorkArea& area(int n) { return kw::rt::workAreas().at(n); }
    static void append(int n, const std::vector<std::pair<const char*, Value>>& values)
    {
        kw::rt::WorkArea& w = area(n);
        w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        w.flush();
    }
    static void line(int n, const char* order, const char* product)
    {
        append(n, {{"O_ID", text(order)}, {"ZORD", text("2")}, {"X_ID", text(product)}});
    }
    // LIN_PICK as the new-order hook runs it (no argument), or with the flag.
    static double pick(std::vector<Value> args = {})
    {
        return qel::callHook("LIN_PICK", args).number();
    }
    // The working item rows: "<order> <product> <scale> <sizes> <units>"
    // (no scale for the cases' own rows), " new" for a row marked newitem.
    static std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& itt = area(kw::core::kWorkingLinesArea);
        const auto field = [&itt](const char* f) { return kw::rt::trimmed(itt.value(f).text()); };
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            if (itt.deleted() || field("ZORD") != "2")
                continue;
            const Value added = itt.value("NEWITEM");
            const std::string scale = field("Z_ID");
            out.push_back(field("O_ID") + " " + field("X_ID") + " " + (scale.empty() ? "" : scale + " ") +
                          std::to_string(static_cast<int>(itt.value("ZNUMS").number())) + " " +
                          std::to_string(static_cast<int>(itt.value("NZTU").number())) +
                          (added.isLogical() && added.logical() ? " new" : ""));
        }
        return out;
    }
};

TEST_F(QelProductListLines, TheListsProductsBecomeTheNewOrdersLinesOnce)
{
    EXPECT_EQ(pick(), 2);
    const std::vector<std::string> picked{"_ORD1 _X0001 _Z0001 5 0 new", "_ORD1 _X0003 _Z0002 3 0 new"};
    EXPECT_EQ(lines(), picked);
    EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
    EXPECT_EQ(pick(), 0) << "a product the lines hold is not picked again";
    EXPECT_EQ(lines(), picked);
}

TEST_F(QelProductListLines, TheInitialOnlyFlagPicksOnlyForAnOrderWithoutLines)
{
    struct Case {
        const char* name;
        const char* workingLine; // a line of the order in the working lines, or nullptr
        const char* savedLine;   // a saved line of the order, or nullptr
        bool initialOnly;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"no lines yet", nullptr, nullptr, true, {"_ORD1 _X0001 _Z0001 5 0 new", "_ORD1 _X0003 _Z0002 3 0 new"}},
        {"a working line", "_X0004", nullptr, true, {"_ORD1 _X0004 0 0"}},
        {"a saved line", nullptr, "_X0004", true, {}},
        {"a working line, no flag", "_X0001", nullptr, false, {"_ORD1 _X0001 0 0", "_ORD1 _X0003 _Z0002 3 0 new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area(kw::core::kWorkingLinesArea).zap();
        area(kw::core::kOrderLinesArea).zap();
        if (c.workingLine)
            line(kw::core::kWorkingLinesArea, "_ORD1", c.workingLine);
        if (c.savedLine)
            line(kw::core::kOrderLinesArea, "_ORD1", c.savedLine);
        pick({Value::logical(c.initialOnly)});
        EXPECT_EQ(lines(), c.expected);
    }
}

TEST_F(QelProductListLines, ProductsTheCatalogDoesNotOfferAreLeftOut)
{
    // _X0004 is in the catalog but not offered for ordering.
    kw::rt::WorkArea& lin = area(kw::core::kCatalogLinesArea);
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        if (kw::rt::trimmed(lin.value("X_ID").text()) == "_X0004")
            lin.replace("LIN_PICK", Value::logical(false));
    }
    lin.flush();
    for (const char* product : {"_X9999", "_X0002", "_X0004", "_X0002"})
        append(kw::core::kProductListsArea, {{"VLN_NAME", text("MIXED")}, {"X_ID", text(product)}});
    kw::core::setPublic("oxvln_name", text("MIXED "));
    EXPECT_EQ(pick(), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_ORD1 _X0002 _Z0001 5 0 new"}));
}

TEST_F(QelProductListLines, WithoutAListNothingIsPickedAndAnotherOrdersRowsGo)
{
    line(kw::core::kWorkingLinesArea, "_ORD0", "_X0001");
    kw::core::setPublic("oxvln_name", text(""));
    EXPECT_EQ(pick(), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_ORD0 _X0001 0 0"}));
    EXPECT_FALSE(kw::core::globalFlag("saveitemt"));
    // The previous order's rows are not the new order's lines.
    kw::core::setPublic("oxvln_name", text("CLUB STARTER"));
    EXPECT_EQ(pick({Value::logical(true)}), 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_ORD1 _X0001 _Z0001 5 0 new", "_ORD1 _X0003 _Z0002 3 0 new"}));
}

TEST_F(QelProductListLines, TheNewOrderHookPicksAndSavesTheListOnce)
{
    const int selected = kw::rt::workAreas().selected();
    std::vector<Value> none;
    qel::callHook("ORD_GET1", none);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_ORD1 _X0001 _Z0001 5 0 new", "_ORD1 _X0003 _Z0002 3 0 new"}));
    std::vector<std::string> saved;
    kw::rt::WorkArea& dtl = area(kw::core::kOrderLinesArea);
    for (uint32_t r = 1; r <= dtl.reccount(); ++r) {
        dtl.go(r);
        if (!dtl.deleted())
            saved.push_back(kw::rt::trimmed(dtl.value("O_ID").text()) + " " +
                            kw::rt::trimmed(dtl.value("X_ID").text()));
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"_ORD1 _X0001", "_ORD1 _X0003"}));
    EXPECT_EQ(kw::rt::workAreas().selected(), selected);
}

} // namespace
} // namespace kw::test
