// Line entry over a demo order of two saved lines: the edition's line-entry
// screen (a stand-in driven through the form runner's test hook) adds two
// lines, deletes one and changes the quantity of the other. Cancel leaves
// the working and the saved lines exactly as before; OK saves them with a
// header whose totals match the stored lines, also after the edition's
// availability rules changed a quantity.
#include "classes/base_form/frm_base.h"
#include "core/startup/vendor_screen.h"
#include "orders/line_entry/line_entry.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class LineEntry : public WorkingLinesTest {
protected:
    std::vector<std::string> doubled() const override { return {"avrecords", "avitemt"}; }
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        kw::core::ProgramRuntime& program = kw::core::programRuntime();
        program.forms.setTestHook(&hook);
        // The edition's line-entry screen, whatever the vendor row names.
        std::string screen = kw::core::programName(kw::core::venscreen("lin"));
        if (screen.rfind("form ", 0) == 0)
            screen = screen.substr(5);
        ASSERT_FALSE(screen.empty());
        screenName = screen;
        program.forms.registerForm(screen, [screen] {
            auto* f = new kw::classes::frm_base;
            f->setObjectName(QString::fromStdString("frm_" + screen));
            return f;
        });
        // The order's customer, current, so that the header can be written.
        const uint32_t customer = appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100001")}});
        area(kHeaders).go(order);
        area(kHeaders).replace("n_id", text("_DM100001"));
        area(kHeaders).flush();
        kw::core::setPublic("nrecno", num(customer));
        kw::core::callProcedure("publicvals", {num(0)});
        item(kLines, "S5", 1, "TA1", {" 1"});
        item(kLines, "S5", 1, "TB2", {" 2"});
        kw::orders::itemtmake();
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        WorkingLinesTest::TearDown();
    }
    // What the screen does: two lines added, TA1 deleted, TB2 changed.
    void editLines(kw::rt::Form& f, int oc)
    {
        kw::rt::WorkArea& itt = area(kWorking);
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            const std::string style = trim(itt.value("scode").text());
            if (style == "TA1")
                itt.setDeleted(true);
            else if (style == "TB2") {
                itt.replace("nz1", text(" 7"));
                itt.replace("nztu", num(7));
            }
        }
        area(kWorking).go(item(kWorking, "S5", 1, "TC3", {" 3"}));
        area(kWorking).replace("nztu", num(3));
        area(kWorking).go(item(kWorking, "S5", 1, "TD4", {" 4"}));
        area(kWorking).replace("nztu", num(4));
        kw::core::setPublic("saveitemt", Value::logical(true));
        kw::core::setPublic("oc", num(oc));
        f.Release();
    }
    std::vector<std::string> workingItems()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& itt = area(kWorking);
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            if (trim(itt.value("zord").text()) == "2")
                out.push_back(trim(itt.value("scode").text()) + ":" + trim(itt.value("nz1").text()));
        return out;
    }
    double headerUnits()
    {
        kw::rt::WorkArea& hdr = area(kHeaders);
        hdr.go(order);
        return hdr.value("o_nounits").number();
    }
    double savedUnits()
    {
        double units = 0;
        kw::rt::WorkArea& dtl = area(kLines);
        for (dtl.goTop(); !dtl.eof(); dtl.skip(1))
            if (trim(dtl.value("o_id").text()) == kOrder)
                units += dtl.value("nztu").number();
        return units;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::string screenName;
};

TEST_F(LineEntry, CancelPutsBackEveryLineAsItWas)
{
    const std::vector<std::string> before = workingItems();
    ASSERT_EQ(before, (std::vector<std::string>{"TA1:1", "TB2:2"}));
    hook.expect("frm_" + screenName, [this](kw::rt::Form& f) { editLines(f, 2); });
    kw::orders::lin_edit();
    EXPECT_EQ(workingItems(), before) << "the deleted line back, the new lines gone, the changed quantity undone";
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TA1:1", "TB2:2"}));
}

TEST_F(LineEntry, OkSavesTheLinesWithAHeaderThatMatchesThem)
{
    // The edition's availability rules cut TD4 to 1 after the first save.
    provideHooks({"qty_xavl"});
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "qty_xavl", [this](kw::rt::ProcedureCall&) {
        kw::rt::WorkArea& itt = area(kWorking);
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            if (trim(itt.value("scode").text()) == "TD4") {
                itt.replace("nz1", text(" 1"));
                itt.replace("nztu", num(1));
            }
        return Value::logical(true);
    });
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    hook.expect("frm_" + screenName, [this](kw::rt::Form& f) { editLines(f, 1); });
    kw::orders::lin_edit();
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TB2:7", "TC3:3", "TD4:1"}));
    EXPECT_EQ(savedUnits(), 11);
    EXPECT_EQ(headerUnits(), savedUnits()) << "the stored header totals the stored lines";
}

} // namespace
} // namespace kw::test
