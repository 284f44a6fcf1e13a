// The demo vendor on the QEL hooks: its set-up relates the working lines to
// the catalog and the catalog to the size scales, and the steps of a new
// order find the edition's customer check, number, stamp and discount.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/errors/error_log.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

class QelDemoRoad : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::kwlsetup();
        kw::core::ven_setup();
    }
    static Value text(const std::string& s) { return Value::character(s); }
};

TEST_F(QelDemoRoad, TheSetUpRelatesTheLinesToTheCatalogAndItsSizes)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    EXPECT_TRUE(areas.at(kw::core::kWorkingLinesArea).relatesInto(kw::core::kCatalogLinesArea));
    EXPECT_TRUE(areas.at(kw::core::kCatalogLinesArea).relatesInto(kw::core::kSizeScalesArea));
    EXPECT_EQ(kw::core::ven_lib("ven_rel"), "ven_rel in xx_QEL");
    EXPECT_EQ(kw::core::ven_lib("ven_opn"), "") << "the demo ships no extra edition tables";
}

TEST_F(QelDemoRoad, ANewOrderIsCheckedNumberedStampedAndDiscounted)
{
    std::vector<Value> ok = {Value::logical(true)};
    ui_->expectBox(1, "Pick a customer");
    ASSERT_TRUE(kw::core::runVendorHook("cst_check", ok));
    EXPECT_FALSE(ok[0].logical()) << "no customer is current";
    kw::core::setPublic("nrecno", Value::numeric(1, 0));
    ok = {Value::logical(true)};
    kw::core::runVendorHook("cst_check", ok);
    EXPECT_TRUE(ok[0].logical());

    kw::core::setPublic("vonlast", Value::numeric(10001, 0));
    std::vector<Value> number = {text("")};
    kw::core::runVendorHook("ord_num", number);
    EXPECT_EQ(number[0].text(), kw::core::globalText("vrepcpu").substr(0, 3) + "-10001");

    kw::core::setPublic("nxpcode", text("B"));
    kw::core::runVendorHook("hdr_stamp");
    EXPECT_EQ(kw::core::globalValue("oxsdate").julianDay(), kw::core::todayJulian());
    EXPECT_EQ(kw::core::globalText("oxpcode"), "B");

    kw::core::setPublic("oxdpercnt", Value::numeric(12.5, 2));
    std::vector<Value> total = {Value::numeric(100.01, 2)};
    kw::core::runVendorHook("hdr_discnt", total);
    EXPECT_DOUBLE_EQ(kw::core::globalValue("odiscamnt").number(), 12.50);
    EXPECT_DOUBLE_EQ(kw::core::globalValue("o_priced").number(), 87.51);
}

} // namespace
} // namespace kw::test
