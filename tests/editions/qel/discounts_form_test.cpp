// The QEL discounts form on the demo installation over one working line:
// it opens with the line's discount, a discount is chosen only through its
// list and brings its percent, Save writes both onto the line, Refresh and
// Cancel go back to what it opened with, and a sent order leaves only
// Cancel.
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/discounts_form/frm_dcnqel.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the discounts form of the demo installation over one working line that starts with EB5 at 5
// percent. A choice passes through two places: picking from the list changes the publics dtl_dcode
// and dtl_dpcnt, and Save copies them to the line. The tests therefore compare the publics, read
// by percent(), with the row, read by lineCode(), to tell a pending choice from a saved one. Forms
// are driven by steps queued on the hook, one for the discounts form and one for each opening of
// the pick list.
class QelDiscountsForm : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::public123(kw::core::kHeaderArea, 1, false);
        kw::rt::FieldDef f;
        f.type = 'C';
        f.width = 30;
        std::vector<kw::rt::FieldDef> fields;
        for (const char* n : {"LV_VEN", "LV_APP", "LV_LVNAME"}) {
            f.name = n;
            fields.push_back(f);
        }
        // The list-view area gets a cursor with three character columns and no rows.
        kw::rt::cursorFromRows(kw::rt::workAreas(), kw::core::kListViewArea, "lvi", fields, {});
        kw::core::setGlobal("o_notsent", Value::logical(true));
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        line().appendBlank();
        // This code and the percent below are the opening discount that Refresh and Cancel must
        // return to.
        line().replace("DTL_DCODE", Value::character("EB5"));
        line().replace("DTL_DPCNT", Value::numeric(5, 2));
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // Checked first and detached afterwards, since the hook is a member that does not outlive
        // the test.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    static kw::rt::WorkArea& line() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    // The code field is padded to its width, so it is trimmed before comparison.
    static std::string lineCode() { return kw::rt::trimmed(line().value("DTL_DCODE").text()); }
    static double percent() { return kw::core::globalValue("dtl_dpcnt").number(); }
    static bool enabled(kw::rt::Form& f, const char* name)
    {
        return f.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled();
    }
    // The step must end with Save or Cancel, because the tests read the line and src as soon as
    // this returns.
    void open(kw::rt::FormTestHook::Step step)
    {
        hook.expect("xxdcnqel", std::move(step));
        program().forms.doForm("xxdcnqel");
    }
    // This just queues what to do in the list; the list opens when the lookup button is clicked.
    // It has to be called before that click, and again for each further pick.
    void pickSecond()
    {
        hook.expect("xxpckxxx", [](kw::rt::Form& list) {
            auto* rows = list.findChild<QTreeWidget*>("lst_list");
            // Items count from 0, so index 1 is the second row.
            rows->setCurrentItem(rows->topLevelItem(1)); // VOLUME 10%
            kw::rt::clickButton(&list, "cmd_oc_ok");
        });
    }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelDiscountsForm, APickedDiscountIsSavedOntoTheLine)
{
    open([this](kw::rt::Form& f) {
        // The cast is unchecked and holds because open() starts this form and no other.
        auto& form = static_cast<kw::editions::qel::frmDcnQel&>(f);
        EXPECT_EQ(f.windowTitle(), "Discounts");
        EXPECT_EQ(form.discounts()->codeBox()->text().trimmed(), "EB5");
        EXPECT_EQ(form.discounts()->descriptionBox()->text().trimmed(), "EARLY BOOKING 5%");
        EXPECT_FALSE(form.discounts()->codeBox()->isEnabled()) << "chosen through the list only";
        // The form keeps the opening code in a dynamic property, apart from the public that a pick
        // overwrites.
        EXPECT_EQ(f.property("orig_dcode").value<Value>().text(), "EB5");
        pickSecond();
        form.discounts()->lookupButton()->click();
        EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("dtl_dcode")), "VOL10");
        EXPECT_EQ(percent(), 10);
        EXPECT_EQ(lineCode(), "EB5") << "nothing written before Save";
        kw::rt::clickButton(&f, "cmd_src_save");
    });
    // Save has written the code and its percent together, so both are checked on the row.
    EXPECT_EQ(lineCode(), "VOL10");
    EXPECT_EQ(line().value("DTL_DPCNT").number(), 10);
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
}

TEST_F(QelDiscountsForm, RefreshAndCancelGoBackToTheOpeningDiscount)
{
    open([this](kw::rt::Form& f) {
        auto& form = static_cast<kw::editions::qel::frmDcnQel&>(f);
        pickSecond();
        form.discounts()->lookupButton()->click();
        kw::rt::clickButton(&f, "cmd_src_refresh");
        EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("dtl_dcode")), "EB5");
        EXPECT_EQ(percent(), 5);
        EXPECT_FALSE(f.isHidden()) << "Refresh stays";
        // A second pick gives Cancel something to undo; without it the checks below would pass on
        // what Refresh had already restored.
        pickSecond();
        form.discounts()->lookupButton()->click();
        kw::rt::clickButton(&f, "cmd_src_cancel");
    });
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("dtl_dcode")), "EB5");
    EXPECT_EQ(lineCode(), "EB5");
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
}

TEST_F(QelDiscountsForm, ASentOrderLeavesOnlyCancel)
{
    // SetUp left the order unsent, so this has to change before the form opens and asks which
    // controls to enable.
    kw::core::setGlobal("o_notsent", Value::logical(false));
    open([](kw::rt::Form& f) {
        auto& form = static_cast<kw::editions::qel::frmDcnQel&>(f);
        EXPECT_FALSE(enabled(f, "cmd_src_save")) << "xxDtrQel refuses SAVE";
        EXPECT_FALSE(enabled(f, "cmd_src_refresh"));
        EXPECT_FALSE(form.discounts()->lookupButton()->isEnabled());
        EXPECT_TRUE(enabled(f, "cmd_src_cancel"));
        // Cancel is the one button left enabled, and the step uses it to close the form.
        kw::rt::clickButton(&f, "cmd_src_cancel");
    });
    EXPECT_EQ(lineCode(), "EB5");
}

} // namespace
} // namespace kw::test
