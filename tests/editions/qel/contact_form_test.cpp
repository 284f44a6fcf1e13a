// The QEL order confirmation contact form on the demo installation: it
// hands its opening and its buttons to xxHsvQel, a head-office contact
// picked from the list fills the order's contact values, a cancelled list
// changes nothing, the contact number is blank when zero and the override
// name is typed in upper case.
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_base.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/contact_form/frm_conqel.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/form_test_hook.h"
#include "support/demo_program_fixture.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace kw::test {
namespace {

using kw::rt::Value;

// Replaces the "openarray" and "makearray" procedures, so the form's two contact lists come from
// fixed rows. The first publishes the names of a list's array, pointer and count; the second
// builds the array under those names. Every form opened, the contact form and any pick list above
// it, is driven by a step queued on the hook.
class QelContactForm : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::public123(kw::core::kHeaderArea, 1, false);
        // The two lists, made here as the pickers ask for them.
        lists["_3HD0TKEMK"] = {"xxhqconts", "m.xxhqc", "m.nohqc"};
        lists["_3HD0YPHJX"] = {"xxpreconts", "m.xxprec", "m.noprec"};
        // An id missing from the map leaves the five globals as they were, yet the call still
        // returns true.
        program().registry.add("openarray", [this](kw::rt::ProcedureCall& c) {
            const auto it = lists.find(c.arg(0).text());
            if (it != lists.end()) {
                kw::core::setGlobal("arr", Value::character(it->second.arr));
                kw::core::setGlobal("xx", Value::character(it->second.pointer));
                kw::core::setGlobal("nv", Value::character(it->second.count));
                // Drops the first four characters, the "m." and the "no", so "m.nohqc" gives "hqc"
                // and "m.noprec" gives "prec".
                kw::core::setGlobal("no", Value::character(it->second.count.substr(4)));
                kw::core::setGlobal("formcap", Value::character(""));
            }
            return Value::logical(true);
        });
        // Each call is recorded in order before anything is built. Any id other than the
        // head-office one gets the one-row list of previous contacts.
        program().registry.add("makearray", [this](kw::rt::ProcedureCall& c) {
            const std::string id = c.arg(0).text();
            built.push_back(id);
            const bool headOffice = id == "_3HD0TKEMK";
            const std::vector<std::vector<const char*>> rows =
                headOffice ? std::vector<std::vector<const char*>>{{"7", "", "ANN LEE", "BUYER", "555-0100", "555-0101",
                                                                    "ann@example.com"},
                                                                   {"9", "", "BO DIAZ", "OWNER", "555-0200", "", ""}}
                           : std::vector<std::vector<const char*>>{{"KIM", "", "KIM", "", "555-0300", "", ""}};
            const std::string name = headOffice ? "xxhqconts" : "xxpreconts";
            // The array is one-based, hence the +1 on both indexes below: the head-office list is
            // 2 by 7, and BO DIAZ lies in row 2, column 3.
            globals().dimension(name, static_cast<int>(rows.size()), 7, kw::rt::VarScope::Public);
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t col = 0; col < 7; ++col)
                    globals().setElement(name, static_cast<int>(r + 1), static_cast<int>(col + 1),
                                         Value::character(rows[r][col]));
            // The count and pointer names must match those in the map without their "m." prefix,
            // since "openarray" hands out only the names.
            kw::core::setPublic(headOffice ? "nohqc" : "noprec", Value::numeric(static_cast<double>(rows.size()), 0));
            kw::core::setPublic(headOffice ? "xxhqc" : "xxprec", Value::numeric(1, 0));
            return Value::logical(true);
        });
        kw::rt::cursorFromRows(kw::rt::workAreas(), kw::core::kListViewArea, "lvi",
                               {field("LV_VEN", 3), field("LV_APP", 10), field("LV_LVNAME", 30)}, {});
        // These must be set before the form opens: they are the opening values that the tests
        // expect to see again after a cancel.
        kw::core::setGlobal("oxcont_id", Value::numeric(0, 0));
        kw::core::setGlobal("oxcontact", Value::character("HQ NAME"));
        kw::core::setGlobal("orcontact", Value::character(""));
        program().forms.setTestHook(&hook);
    }
    // The hook is a member of the fixture, so the program's pointer to it is cleared before the
    // base class tears down.
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    static kw::rt::FieldDef field(const char* name, int width)
    {
        kw::rt::FieldDef f;
        f.name = name;
        f.type = 'C';
        f.width = width;
        return f;
    }
    kw::rt::Globals& globals() { return program().globals; }
    // The box must exist as a QLineEdit under exactly this name, because the result of findChild
    // is dereferenced unchecked.
    static QString shown(kw::rt::Form& f, const char* box) { return f.findChild<QLineEdit*>(box)->text(); }
    // The step is queued before the form starts and has run by the time this returns, so checks
    // placed after the call see the state the closed form left behind.
    void open(kw::rt::FormTestHook::Step step)
    {
        hook.expect("xxconqel", std::move(step));
        program().forms.doForm("xxconqel");
    }

    struct List {
        std::string arr, pointer, count;
    };
    std::map<std::string, List> lists;
    std::vector<std::string> built;
    // Turns whatever the hook reports into a test failure.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelContactForm, OpensWithBothListsAndTheValuesOfTheOpeningNoted)
{
    open([](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Order Confirmation Contact");
        EXPECT_EQ(shown(f, "txtOxCont_ID"), ""); // blank, not 0
        EXPECT_EQ(shown(f, "txtOxContact"), "HQ NAME");
        EXPECT_EQ(f.property("orig_oxcontact").value<Value>().text(), "HQ NAME");
        kw::rt::clickButton(&f, "cmdCancel");
    });
    // Opening alone builds both lists, once each, head office first.
    EXPECT_EQ(built, (std::vector<std::string>{"_3HD0TKEMK", "_3HD0YPHJX"}));
}

TEST_F(QelContactForm, AHeadOfficeContactPickedFillsTheOrdersContact)
{
    // Captures the fixture because the step queues further steps for the pick list, each before
    // the click that opens it.
    open([this](kw::rt::Form& f) {
        hook.expect("xxpckxxx", [](kw::rt::Form& pick) {
            auto* list = pick.findChild<QTreeWidget*>("lst_list");
            list->setCurrentItem(list->topLevelItem(1));
            kw::rt::clickButton(&pick, "cmd_oc_ok");
        });
        auto& form = static_cast<kw::editions::qel::frm_conqel&>(f);
        form.headOfficeContacts()->lookupButton()->click();
        EXPECT_EQ(kw::core::globalText("oxcontact"), "BO DIAZ");
        EXPECT_EQ(kw::core::globalText("oxcontitle"), "OWNER");
        // The list holds the id as the text "9"; the global must read as a number.
        EXPECT_EQ(kw::core::globalValue("oxcont_id").number(), 9);
        EXPECT_EQ(shown(f, "txtOxContact"), "BO DIAZ");
        EXPECT_EQ(shown(f, "txtOxCont_ID"), "9");

        // A cancelled list changes nothing.
        hook.expect("xxpckxxx", [](kw::rt::Form& pick) { kw::rt::clickButton(&pick, "cmd_oc_cancel"); });
        // This list does have a row, KIM, so an empty name shows that cancelling took nothing from
        // it.
        form.previousContacts()->lookupButton()->click();
        EXPECT_EQ(kw::core::globalText("orcontact"), "");

        // The override name is typed in upper case.
        auto* name = f.findChild<QLineEdit*>("txtOrContact");
        // Sends real key events, so the capitals come from the box's own handling of typing.
        QTest::keyClicks(name, "pat");
        EXPECT_EQ(name->text(), "PAT");
        kw::rt::clickButton(&f, "cmdCancel"); // xxHsvQel puts the opening values back and closes
    });
    // The pick had changed these to BO DIAZ and 9, so the values from SetUp prove the restore.
    EXPECT_EQ(kw::core::globalText("oxcontact"), "HQ NAME");
    EXPECT_EQ(kw::core::globalValue("oxcont_id").number(), 0);
}

} // namespace
} // namespace kw::test
