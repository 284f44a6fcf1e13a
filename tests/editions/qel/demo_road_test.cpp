// The demo vendor on the QEL hooks: its set-up relates the working lines to
// the catalog and the catalog to the size scales, and the steps of a new
// order find the edition's customer check, number, stamp and discount.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/errors/error_log.h"
#include "support/demo_program_fixture.h"

#include "runtime/table/work_areas.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the vendor hooks against the demo installation after the normal set-up, so the tests see
// the relations and hooks that a working program would have. Hooks take their input from public
// variables and from an argument vector, and they answer by changing the vector, the publics or
// the rows of the working table. A test therefore sets the publics first, calls runVendorHook and
// then reads the same places again.
class QelDemoRoad : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::kwlsetup();
        kw::core::ven_setup();
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // Prices are compared as text with two decimals, so tiny differences between doubles do not
    // matter.
    static std::string money(const Value& v)
    {
        char out[32];
        std::snprintf(out, sizeof out, "%.2f", v.number());
        return out;
    }
};

TEST_F(QelDemoRoad, TheSetUpRelatesTheLinesToTheCatalogAndItsSizes)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    EXPECT_TRUE(areas.at(kw::core::kWorkingLinesArea).relatesInto(kw::core::kCatalogLinesArea));
    EXPECT_TRUE(areas.at(kw::core::kCatalogLinesArea).relatesInto(kw::core::kSizeScalesArea));
    // The answer names the hook and the library it was found in; a hook that is not there gives an
    // empty text, as the next check shows.
    EXPECT_EQ(kw::core::ven_lib("ven_rel"), "ven_rel in xx_QEL");
    EXPECT_EQ(kw::core::ven_lib("ven_opn"), "") << "the demo ships no extra edition tables";
}

TEST_F(QelDemoRoad, ANewOrderIsCheckedNumberedStampedAndDiscounted)
{
    std::vector<Value> ok = {Value::logical(true)};
    // The box has to be expected before the hook runs, because the hook raises it during the call.
    ui_->expectBox(1, "Pick a customer");
    ASSERT_TRUE(kw::core::runVendorHook("cst_check", ok));
    // The verdict comes back in the argument, while the return value was tested separately above.
    EXPECT_FALSE(ok[0].logical()) << "no customer is current";
    kw::core::setPublic("nrecno", Value::numeric(1, 0));
    // The first call left false in the vector, so it is filled with true again before the second.
    ok = {Value::logical(true)};
    kw::core::runVendorHook("cst_check", ok);
    EXPECT_TRUE(ok[0].logical());

    kw::core::setPublic("vonlast", Value::numeric(10001, 0));
    std::vector<Value> number = {text("")};
    kw::core::runVendorHook("ord_num", number);
    // The number is the first three characters of vrepcpu, a dash and vonlast as it stands: 10001
    // is used, not 10002.
    EXPECT_EQ(number[0].text(), kw::core::globalText("vrepcpu").substr(0, 3) + "-10001");

    kw::core::setPublic("nxpcode", text("B"));
    kw::core::runVendorHook("hdr_stamp");
    EXPECT_EQ(kw::core::globalValue("oxsdate").julianDay(), kw::core::todayJulian());
    EXPECT_EQ(kw::core::globalText("oxpcode"), "B");

    kw::core::setPublic("oxdpercnt", Value::numeric(12.5, 2));
    std::vector<Value> total = {Value::numeric(100.01, 2)};
    kw::core::runVendorHook("hdr_discnt", total);
    // 12.5 percent of 100.01 is 12.50125, which becomes 12.50 to the cent and leaves 87.51.
    EXPECT_DOUBLE_EQ(kw::core::globalValue("odiscamnt").number(), 12.50);
    EXPECT_DOUBLE_EQ(kw::core::globalValue("o_priced").number(), 87.51);
}

TEST_F(QelDemoRoad, UnitPricesComeFromThePriceTableAtTheOrdersClass)
{
    kw::core::xxopen(kw::core::kWorkingLinesArea);
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    // line, discount, the price it had
    const struct {
        const char* line;
        double discount;
        double had;
    } rows[] = {{"_X0001", 0, 0}, {"_X0002", 10, 0}, {"_X0003", 0, 0}, {"_XNONE", 0, 4.25}};
    for (const auto& r : rows) {
        itt.appendBlank();
        itt.replace("zord", text("2"));
        itt.replace("x_id", text(r.line));
        itt.replace("idsc", Value::numeric(r.discount, 2));
        itt.replace("uprice", Value::numeric(r.had, 2));
    }
    itt.appendBlank();
    itt.replace("zord", text("3")); // a subtotal row has no price of its own
    itt.replace("x_id", text("_X0001"));
    itt.flush();
    kw::core::setPublic("scanner", text("ALL"));
    // Prices the rows at one class and lists line, base price and unit price of each in table
    // order. The walk leaves the table at its end, so callers must position it again.
    const auto prices = [&](const char* priceClass) {
        kw::core::setPublic("oxpcode", text(priceClass));
        EXPECT_TRUE(kw::core::runVendorHook("itt_uprice"));
        std::vector<std::string> out;
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            out.push_back(kw::core::trimmed(itt.value("x_id").text()) + " " + money(itt.value("bprice")) + " " +
                          money(itt.value("uprice")));
        return out;
    };
    // For _X0002, 18.50 less 10 percent is 16.65. _XNONE gets a base price of 0.00 but keeps its
    // 4.25, and the subtotal row stays at zero although its line has a price.
    EXPECT_EQ(prices("A"), (std::vector<std::string>{"_X0001 18.50 18.50", "_X0002 18.50 16.65", "_X0003 9.95 9.95",
                                                     "_XNONE 0.00 4.25", "_X0001 0.00 0.00"}));
    // This run starts from the class A prices, so it also shows that the discount is taken off the
    // new base of 16.75 and not off the earlier 16.65.
    EXPECT_EQ(prices("B"), (std::vector<std::string>{"_X0001 16.75 16.75", "_X0002 16.75 15.08", "_X0003 9.95 9.95",
                                                     "_XNONE 0.00 4.25", "_X0001 0.00 0.00"}))
        << "16.75 less 10% is 15.075, to the cent away from zero";
    // This scope matches no row. The first row gets a price of 1, which would turn into 18.50 if
    // the hook touched it.
    kw::core::setPublic("scanner", text("FOR .F."));
    itt.goTop();
    itt.replace("uprice", Value::numeric(1, 2));
    prices("A");
    itt.goTop();
    EXPECT_DOUBLE_EQ(itt.value("uprice").number(), 1.0) << "rows outside the scope keep their prices";
}

} // namespace
} // namespace kw::test
