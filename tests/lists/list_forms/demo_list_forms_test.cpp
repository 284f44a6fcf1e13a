// The list forms over lists the demo installation builds from its pick-list
// dictionary: the pick form run through pick_xxx starts on the customer
// whose key it is given, the one-list form answers its row, and the mover
// writes the chosen customers into a second list.
#include "classes/base_controls/lst_base.h"
#include "classes/classes_register.h"
#include "lists/built/list_build.h"
#include "lists/built/list_forms.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "support/lists_fixture.h"

#include <QListWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the real list forms over customer lists defined by scannedCustomers. The queued hook steps
// act as the user while a form is open, and the tests then read the global variables and arrays it
// leaves behind.
class DemoListForms : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        scannedCustomers("_TST0CUST1");
        // The forms are opened by name, so their classes must be registered before a test calls
        // pick_xxx or doForm.
        kw::classes::registerClasses(kw::core::programRuntime().registry, kw::core::programRuntime().forms);
        kw::core::programRuntime().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        // Detached before the base class tears down, and before the hook itself, a member of this
        // fixture, is destroyed.
        kw::core::programRuntime().forms.setTestHook(nullptr);
        ListsTest::TearDown();
    }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(DemoListForms, PickListStartsOnTheGivenCustomerAndAnswersTheChosenOne)
{
    kw::lists::makearray("_TST0CUST1", false);
    EXPECT_EQ(column("xxtest"), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // This is Beta's key, and Beta is the second of the three rows, so the form has to open on row
    // 2.
    kw::core::setPublic("startid", text("_AB100003"));
    hook.expect("xxpckxxx", [](kw::rt::Form& f) {
        auto* list = f.findChild<kw::classes::lst_base*>("lst_list");
        EXPECT_EQ(list->listIndex(), 2); // Beta's key is in the key column
        EXPECT_EQ(list->listCount(), 3);
        // Items count from 0 and list rows from 1, so item 2 is row 3, Gamma, which is what xxte
        // holds afterwards.
        list->setCurrentItem(list->topLevelItem(2));
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    kw::lists::PickListCall call;
    call.id = "_TST0CUST1";
    call.caption = "Pick a Customer";
    // The name of the variable holding the key, not the key itself.
    call.preselect = "m.startid";
    kw::lists::pick_xxx(call);
    EXPECT_EQ(global("oc"), 1);
    EXPECT_EQ(global("xxte"), 3);
}

TEST_F(DemoListForms, OneListAnswersItsRow)
{
    kw::lists::makearray("_TST0CUST1", false);
    // xxte works both ways: it gives the row the form opens on, 3, and takes the row chosen, 1.
    kw::core::setPublic("xxte", Value::numeric(3, 0));
    hook.expect("xxavrxxx", [](kw::rt::Form& f) {
        auto* list = f.findChild<kw::classes::lst_base*>("lst_list");
        EXPECT_EQ(list->listIndex(), 3);
        list->setCurrentItem(list->topLevelItem(0));
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    kw::rt::DoFormOptions o;
    o.args = {text("Customers")};
    kw::core::programRuntime().forms.doForm("xxavrxxx", std::move(o));
    EXPECT_EQ(global("oc"), 1);
    EXPECT_EQ(global("xxte"), 1);
}

TEST_F(DemoListForms, TheMoverWritesTheChosenCustomersIntoTheSelectionList)
{
    scannedCustomers("_TST0CUST2");
    kw::rt::WorkArea& w = area(kw::core::kArrayArea);
    // The definition just added is the last record. It is given its own array, row variable and
    // count variable, since otherwise both lists would share xxtest and the mover would have no
    // separate target.
    w.goBottom();
    w.replace("ARR", text("xxsel"));
    w.replace("XX", text("m.xxse"));
    w.replace("NV", text("m.nose"));
    w.replace("NO", text("se"));
    w.flush();
    kw::lists::makearray("_TST0CUST1", false);
    kw::lists::makearray("_TST0CUST2", false);
    hook.expect("xxmovxxx", [](kw::rt::Form& f) {
        EXPECT_EQ(f.findChild<QListWidget*>("lstSelected")->count(), 3); // the same rows: all chosen
        // Empties the chosen side first, so the result can hold only what is added back.
        kw::rt::clickButton(&f, "MoverList1.cmdRemoveAll");
        QListWidget* source = f.findChild<QListWidget*>("lstSource");
        source->item(1)->setSelected(true); // Beta
        kw::rt::clickButton(&f, "MoverList1.cmdAdd");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    kw::rt::DoFormOptions o;
    o.args = {text("_TST0CUST1"), text("_TST0CUST2"), text("Customers to call"), text("")};
    // Receives the form's answer, which is 1 after OK.
    o.toVar = "moved";
    kw::core::programRuntime().forms.doForm("xxmovxxx", std::move(o));
    EXPECT_EQ(global("moved"), 1);
    // nose is the count variable named in NV above; the mover must bring it down from 3 to the one
    // row chosen.
    EXPECT_EQ(global("nose"), 1);
    EXPECT_EQ(column("xxsel"), std::vector<std::string>{"Beta"});
    // The key column goes along with the name, so the row still identifies its customer.
    EXPECT_EQ(column("xxsel", 3), std::vector<std::string>{"_AB100003"});
}

} // namespace
} // namespace kw::test
