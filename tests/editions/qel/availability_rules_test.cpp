// The availability rules over the working lines of a QEL order on the demo
// installation, through QTY_XAVL with the edition's availability hooks in
// the vendor's hook list: every line's figures and marks made again, the
// quantities kept as typed, the order's flag "quantities above
// availability" set exactly while a size holds more than can be delivered
// and stored with the header by the save after line entry; a sent order
// left as it was sent.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/qel/hook_library/qel_library.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "orders/life_cycle/order_get.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_save.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

constexpr int kAvailability = 55;

class AvailabilityRules : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::kwlsetup();
        kw::core::ven_setup();
        headerAnswersSave();
        // The edition with its availability hooks listed.
        kw::rt::Globals& g = program().globals;
        const int listed = g.find(kw::core::kHookListName)->value.arrayRef()->size();
        const char* hooks[] = {"AVL_RECS", "AVL_REC", "AVL_TEST1", "AVL_TEST2", "AVL_TEST3", "QTY_XAVL"};
        g.dimension(kw::core::kHookListName, listed + static_cast<int>(std::size(hooks)));
        for (size_t i = 0; i < std::size(hooks); ++i)
            g.setElement(kw::core::kHookListName, listed + 1 + static_cast<int>(i), 0, text(hooks[i]));
        // The ivory towel as the day's import leaves it: size 2 only.
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        kw::rt::WorkArea& lin = areas().at(kw::core::kCatalogLinesArea);
        for (lin.goTop(); !lin.eof(); lin.skip(1))
            if (kw::rt::trimmed(lin.value("X_ID").text()) == "_X0003") {
                lin.replace("XLZ1", Value::logical(false));
                lin.replace("XLZ3", Value::logical(false));
            }
        lin.flush();

        kw::core::setPublic("nrecno", num(1));
        kw::core::callProcedure("publicvals", {num(0)});
        kw::orders::orderget(1);
        ASSERT_TRUE(kw::core::globalFlag("o_notsent"));
        // Stock of the order's season group: five of each polo size, nine
        // of each towel size; nothing of the white polo.
        const std::string season = kw::rt::trimmed(kw::core::globalText("oxseagrp"));
        std::vector<kw::rt::FieldDef> fields = {field("GROUP1", 'C', 10), field("SCODE", 'C', 10),
                                                field("CCODE", 'C', 6), field("DCODE", 'C', 6), field("TYPE", 'C', 1)};
        for (int i = 1; i <= 5; ++i)
            fields.push_back(field("WZ" + std::to_string(i), 'N', 6));
        makeTable(home_ + "/qelavb.dbf", fields,
                  {{text(season), text("PLO100"), text("NAV"), text(""), text("2"), num(5), num(5), num(5), num(5),
                    num(5)},
                   {text(season), text("TWL200"), text("IVR"), text(""), text("2"), num(9), num(9), num(9)}});
        areas().open(kAvailability, home_ + "/qelavb.dbf", "avb");
    }
    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    static Value text(const std::string& s) { return Value::character(s); }
    static Value num(double v) { return Value::numeric(v, 0); }
    static kw::rt::WorkArea& lines() { return areas().at(kw::core::kWorkingLinesArea); }

    // Line Items: the catalog screen, the given products ticked, OK.
    void addFromCatalog(const std::vector<std::string>& products)
    {
        kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
        program().forms.setTestHook(&hook);
        hook.expect("xxlinqel", [&](kw::rt::Form& f) {
            kw::lists::ole_listview& list = *kw::lists::listViewIn(*f.findChild<QWidget*>("cntProducts"));
            for (int r = 1; r <= list.rowCount(); ++r) {
                const std::string key = kw::rt::trimmed(list.cellText(r, list.columnPosition("PRIMARYKEY")));
                if (std::find(products.begin(), products.end(), key) != products.end())
                    list.checker(r, 1, true);
            }
            kw::rt::clickButton(&f, "CntLinBase.cntOptions.Cmd_oc_ok1");
        });
        kw::core::callProcedure("lin_edit");
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
    }
    // The item row of a catalog line (0 when the order has none).
    static uint32_t rowOf(const std::string& product)
    {
        kw::rt::WorkArea& itt = lines();
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            if (!itt.deleted() && kw::rt::trimmed(itt.value("X_ID").text()) == product)
                return r;
        }
        return 0;
    }
    // Quantities typed into a line's cells (blank for 0), marks gone.
    static void type(const std::string& product, const std::vector<int>& quantities)
    {
        const uint32_t r = rowOf(product);
        ASSERT_NE(r, 0u) << product;
        kw::rt::WorkArea& itt = lines();
        itt.go(r);
        int units = 0;
        for (size_t i = 0; i < quantities.size(); ++i) {
            itt.replace("NZ" + std::to_string(i + 1),
                        text(quantities[i] ? " " + std::to_string(quantities[i]) : std::string(" ")));
            units += quantities[i];
        }
        itt.replace("NZTU", num(units));
        itt.flush();
    }
    // A line's cells, mark and quantity, trailing blanks gone.
    static std::vector<std::string> cells(const std::string& product, int sizes)
    {
        std::vector<std::string> out;
        const uint32_t r = rowOf(product);
        if (r == 0)
            return out;
        for (int i = 1; i <= sizes; ++i) {
            lines().go(r);
            std::string c = lines().value("NZ" + std::to_string(i)).text();
            c.erase(std::max<size_t>(1, c.find_last_not_of(' ') + 1));
            out.push_back(c);
        }
        return out;
    }
    static double figure(const std::string& product, const std::string& field)
    {
        lines().go(rowOf(product));
        return lines().value(field).number();
    }
    static Value applyRules(bool fromHeader)
    {
        std::vector<Value> flag{Value::logical(fromHeader)};
        return qel::callHook("QTY_XAVL", flag);
    }
    using Cells = std::vector<std::string>;
};

TEST_F(AvailabilityRules, WhatCannotBeDeliveredIsMarkedAndFlaggedNeverDropped)
{
    addFromCatalog({"_X0001", "_X0003"});
    // From the header and from line entry the rules are the same.
    for (const bool fromHeader : {true, false}) {
        SCOPED_TRACE(fromHeader ? "from the header" : "from line entry");
        // Seven of polo size 2 with five there; a towel of a size that is out.
        type("_X0001", {2, 7, 0, 0, 0});
        type("_X0003", {1, 3, 0});
        kw::core::setPublic("o_qtyxavl", Value::logical(false));
        EXPECT_TRUE(applyRules(fromHeader).logical());
        EXPECT_EQ(cells("_X0001", 5), (Cells{" 2", "!7", " ", " ", " "}));
        EXPECT_EQ(cells("_X0003", 3), (Cells{"-1", " 3", "-"}));
        EXPECT_TRUE(kw::core::globalFlag("o_qtyxavl"));
        EXPECT_EQ(figure("_X0001", "WZ2"), 5);
        EXPECT_EQ(figure("_X0001", "NOAVRECS"), 1);

        // The representative brings the order within what is there.
        type("_X0001", {2, 5, 0, 0, 0});
        type("_X0003", {0, 3, 0});
        EXPECT_TRUE(applyRules(fromHeader).logical());
        EXPECT_EQ(cells("_X0001", 5), (Cells{" 2", " 5", " ", " ", " "}));
        EXPECT_EQ(cells("_X0003", 3), (Cells{"-", " 3", "-"})) << "the sizes that are out keep their mark";
        EXPECT_FALSE(kw::core::globalFlag("o_qtyxavl"));
    }
    EXPECT_EQ(areas().selected(), kw::core::kWorkingLinesArea);
}

TEST_F(AvailabilityRules, LineEntryLoadsTheNewLinesAndTheHeaderStoresTheFlag)
{
    addFromCatalog({"_X0003"});
    type("_X0003", {1, 3, 0});
    kw::orders::itemtsave(false, true, true);
    // Line Items again: the navy polo and the white one, which has no stock.
    addFromCatalog({"_X0001", "_X0002"});
    EXPECT_EQ(figure("_X0001", "NOAVRECS"), 1);
    EXPECT_EQ(figure("_X0001", "WZ5"), 5);
    EXPECT_EQ(figure("_X0002", "NOAVRECS"), 0);
    EXPECT_EQ(cells("_X0003", 3), (Cells{"-1", " 3", "-"}));
    EXPECT_EQ(cells("_X0002", 5), (Cells{" ", " ", " ", " ", " "})) << "no records: no quantity test";
    EXPECT_TRUE(kw::core::globalFlag("o_qtyxavl"));
    kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
    hdr.go(static_cast<uint32_t>(kw::core::globalValue("orecno").number()));
    EXPECT_TRUE(hdr.value("O_QTYXAVL").logical()) << "stored with the header";

    // Loaded again, the order comes with the same marks and flag.
    kw::core::setPublic("o_qtyxavl", Value::logical(false));
    kw::orders::itemtmake();
    EXPECT_EQ(cells("_X0003", 3), (Cells{"-1", " 3", "-"}));
    EXPECT_TRUE(kw::core::globalFlag("o_qtyxavl"));
}

TEST_F(AvailabilityRules, ASentOrderIsLeftAsItWasSent)
{
    addFromCatalog({"_X0001", "_X0003"});
    type("_X0001", {2, 7, 0, 0, 0});
    type("_X0003", {1, 3, 0});
    lines().go(rowOf("_X0001"));
    lines().replace("WZ2", num(1));
    lines().replace("NOAVRECS", num(4));
    lines().flush();
    kw::core::setPublic("o_notsent", Value::logical(false));
    kw::core::setPublic("o_qtyxavl", Value::logical(false));
    for (const bool fromHeader : {true, false})
        EXPECT_FALSE(applyRules(fromHeader).logical());
    EXPECT_EQ(cells("_X0001", 5), (Cells{" 2", " 7", " ", " ", " "}));
    EXPECT_EQ(cells("_X0003", 3), (Cells{" 1", " 3", " "}));
    EXPECT_EQ(figure("_X0001", "WZ2"), 1);
    EXPECT_EQ(figure("_X0001", "NOAVRECS"), 4);
    EXPECT_FALSE(kw::core::globalFlag("o_qtyxavl"));
}

} // namespace
} // namespace kw::test
