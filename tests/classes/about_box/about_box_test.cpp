// The about box over the demo installation: what it shows, the version
// history in the pick-list form, and "Query ID Strings", which offers to
// store a found key only when it is above the stored counter.
#include "classes/about_box/frm_xxabtkwl.h"
#include "classes/about_box/frm_xxlogxxx.h"

#include "classes/base_controls/lst_base.h"
#include "core/keys/key_counter.h"
#include "core/keys/key_recovery.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "support/demo_program_fixture.h"

#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

constexpr int Yes = 6, No = 7, Ok = 1;

class AboutBox : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        kw::core::setPublic("kw_program", Value::integer(1));
        kw::core::callProcedure("vrs_number");
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }

    static void storeCounter(const std::string& counter)
    {
        kw::core::setPublic(kw::core::kKeyCounterName, Value::character(counter));
        kw::core::xxb36sav();
        program().globals.release(kw::core::kKeyCounterName);
    }
    static kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }
    static std::string shown(kw::rt::Form& f, const char* box)
    {
        return f.findChild<QLineEdit*>(box)->text().toStdString();
    }
    void about(std::function<void(kw::rt::Form&)> step)
    {
        hook.expect("xxabtkwl", [step](kw::rt::Form& f) {
            step(f);
            if (!f.isReleased())
                kw::rt::clickButton(&f, "cmd_continue");
        });
        kw::core::callProcedure("xxabtkwl");
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(AboutBox, ShowsTheVersionItsLongDateAndTheStoredKey)
{
    storeCounter("_00123");
    about([](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "About Kwanta");
        EXPECT_EQ(shown(f, "txt_vrs_vrsion"), "Version Z1CR");
        EXPECT_EQ(shown(f, "txt_vrs_datstr"), "December 27, 2025") << "a four-digit year";
        EXPECT_EQ(shown(f, "txt_xx_base_36"), "_00123");
        kw::rt::clickButton(&f, "cmd_continue");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_FALSE(program().globals.exists("vrs_vrsion")) << "the shown values go with the box";
    EXPECT_EQ(kw::classes::versionDateText(kw::rt::julianFromYmd(2026, 3, 4)), "March 4, 2026");
    EXPECT_EQ(kw::classes::versionDateText(0), "");
}

TEST_F(AboutBox, HistoryShowsThisVendorsVersionsWithTheRunningOneChosen)
{
    kw::core::xxopen(kw::core::kVersionArea);
    kw::rt::WorkArea& vrs = kw::rt::workAreas().at(kw::core::kVersionArea);
    const struct {
        const char* vendor;
        const char* number;
        int month;
    } added[] = {{"QEL", "Z1CA", 10}, {"QAZ", "A9", 12}, {"QEL", "Z1CM", 11}};
    for (const auto& r : added) {
        vrs.appendBlank();
        vrs.replace("VRS_VENDOR", Value::character(r.vendor));
        vrs.replace("VRS_KW", Value::numeric(1, 0));
        vrs.replace("VRS_NUMBER", Value::character(r.number));
        vrs.replace("VRS_DATE", Value::date(kw::rt::julianFromYmd(2025, r.month, 1)));
    }
    vrs.flush();
    kw::rt::workAreas().close(kw::core::kVersionArea);
    kw::core::callProcedure("vrs_number"); // the last row of this vendor
    EXPECT_EQ(kw::core::trimmed(kw::core::globalText("vrs_number")), "Z1CM");

    int rows = 0, chosen = 0;
    std::string caption;
    hook.expect("xxabtkwl", [](kw::rt::Form& f) {
        kw::rt::clickButton(&f, "cmd_history");
        EXPECT_FALSE(f.isReleased()) << "the box stays open under the history";
        kw::rt::clickButton(&f, "cmd_continue");
    });
    hook.expect("xxpckxxx", [&](kw::rt::Form& f) {
        caption = f.windowTitle().toStdString();
        auto* list = f.findChild<kw::classes::lst_base*>("lst_list");
        rows = list->listCount();
        chosen = list->listIndex();
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    kw::core::callProcedure("xxabtkwl");
    EXPECT_EQ(caption, "Version History");
    EXPECT_EQ(rows, 3) << "the other vendor's version is not listed";
    EXPECT_EQ(chosen, 2) << "the running version is chosen (Z1CA, Z1CM, Z1CR)";
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kVersionArea));
}

// The found key here is _00500, from one contact item.
TEST_F(AboutBox, QueryIdStringsOnlyEverRaisesTheCounter)
{
    kw::core::xxopen(kw::core::kContactItemsArea);
    kw::rt::WorkArea& sch = kw::rt::workAreas().at(kw::core::kContactItemsArea);
    sch.appendBlank();
    sch.replace("CM_ID", Value::character("_00500"));
    sch.flush();
    ASSERT_EQ(kw::core::xxb36fnd("TEST"), "_00500");
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::pair<int, std::string>> boxes; // after the first question
        std::string after;
    } cases[] = {
        {"lower found key", "_00900", {{Ok, "lower than the stored one"}}, "_00900"},
        {"equal found key", "_00500", {{Ok, "The stored key is the last key used."}}, "_00500"},
        {"higher found key, stored", "_00100", {{Yes, "differs from the stored one"}}, "_00500"},
        {"higher found key, No", "_00100", {{No, "differs from the stored one"}}, "_00100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeCounter(c.stored);
        ui_->expectBox(Yes, "Look for the last record key");
        for (const auto& [answer, fragment] : c.boxes)
            ui_->expectBox(answer, fragment);
        std::string field;
        about([&](kw::rt::Form& f) {
            kw::rt::clickButton(&f, "cmd_query");
            field = shown(f, "txt_xx_base_36");
        });
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(field, c.after);
        EXPECT_EQ(kw::core::xxb36lst(), c.after);
        EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
    }
    // No to the first question looks for nothing.
    storeCounter("_00100");
    ui_->expectBox(No, "Look for the last record key");
    about([](kw::rt::Form& f) { kw::rt::clickButton(&f, "cmd_query"); });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    EXPECT_EQ(kw::core::xxb36lst(), "_00100");
}

TEST(LogoScreenText, NamesTheVendorAndTheYearsOfTheNotice)
{
    EXPECT_EQ(kw::classes::logoVendorText(" Quality Embroidered Linens ", 2026),
              "Kwanta for Quality Embroidered Linens\n\nCopyright \xA9 1994-2026 Kwanta Corporation. All rights reserved.");
}

// Without an inbox import to call, the logo screen says so and goes on to
// the vendor set-up, then lets itself go.
TEST_F(AboutBox, TheLogoScreenGoesOnToTheSetUpWhenTheImportIsNotAvailable)
{
    program().registry.remove("importall");
    std::vector<std::string> ran;
    program().registry.remove("ven_setup");
    kw::core::addProcedure("ven_setup", [&ran](kw::rt::ProcedureCall&) {
        ran.push_back("ven_setup");
        return Value::logical(true);
    });
    std::vector<int> errors;
    kw::rt::setUiErrorHandler([&errors](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const kw::rt::RuntimeError& r) {
            errors.push_back(r.number());
        }
    });
    program().forms.doForm("xxlogxxx");
    kw::rt::setUiErrorHandler({});
    EXPECT_EQ(errors, (std::vector<int>{kw::rt::err::NotAvailable}));
    EXPECT_EQ(ran, (std::vector<std::string>{"ven_setup"}));
    EXPECT_FALSE(program().globals.get("xxlogxxx").objectRef()->alive());
}

} // namespace
} // namespace kw::test
