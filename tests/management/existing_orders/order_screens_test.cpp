// The screens of existing orders: xxp09xxx (views, sort, Find, OK and
// Cancel), the modeless reassign screen xxr09xxx driving the customer pick,
// and the order status xxeditos.
#include "core/tables/work_area_numbers.h"
#include "management/order_lists/order_list_fixture.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the real order forms by clicks and keys and checks what they leave in the tables and
// globals. A step handed to open runs while the form is up and has to close it, after which the
// case looks at the stored headers and the current record numbers. The reassign screen is the
// exception: it stays open after doForm returns, so its case finds the window itself and works on
// it directly. Record numbers and order numbers differ throughout: header 1 is 10003, 2 is 10001,
// 3 is 10005 and 4 is 10002.
constexpr const char* kCustomerOrders = "_KWC09TST";

class OrderScreens : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // Unlike the pair definition, this one keeps to the customer whose key is in m.n_id, so
        // the two views differ visibly: one order for Coral Inn against four in total. ORDER BY 4
        // sorts on the fourth column, the order number.
        order_lists::addDefinition(kCustomerOrders, "xxorders", "m.xxor", "m.noor", 6, 9,
                                   "SELECT PADR(oxnumber, 10) + ' ' + n_id AS f1, RECNO() AS f2, o_id AS f3, "
                                   "oxnumber AS f4, oxodate AS f5, n_id AS f6 FROM hdr WHERE n_id = m.n_id "
                                   "ORDER BY 4 INTO CURSOR _CURTEMP",
                                   "Order  Customer", "1");
        vendor("varr_p08", text(kCustomerList));
        // The customer view gets the narrowed definition, while the reassign list below keeps the
        // pair that shows the orders of all customers.
        vendor("varr_c09", text(kCustomerOrders));
        vendor("varr_r09", text(kPairByOrder));
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        globals().setPublic("vrepcpu", text("DM1"));
        globals().setPublic("new", Value::logical(false));
        kw::core::callProcedure("cst_fields");
        kw::core::callProcedure("makearray", {text(kCustomerList)});
        kw::core::addMenuProgram(kw::core::programRuntime().interpreter, "XEr09XXX", "");
        for (const char* name : {"itemtmake", "logoclean", "selectcust"})
            kw::core::programRuntime().registry.add(name, [this, name](kw::rt::ProcedureCall&) {
                // Logs the call and does nothing else, which lets a case tell an order that was
                // opened from one that was merely looked at.
                ran.push_back(name);
                return Value::logical(true);
            });
        // Current: Coral Inn (customer 3) and its order 10002 (header 4).
        current(3, 4);
    }
    void current(int customer, int order)
    {
        // Record numbers, 0 for none. They must be in place before publicvals, which loads the
        // values of those records.
        globals().assign("nrecno", Value::numeric(customer, 0));
        globals().assign("orecno", Value::numeric(order, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
    std::string headerField(uint32_t record, const char* field)
    {
        kw::rt::WorkArea& hdr = area(9);
        // Leaves the header area on this record.
        hdr.go(record);
        std::string t = hdr.value(field).text();
        return t.erase(t.find_last_not_of(' ') + 1);
    }
    void open(const char* form, kw::rt::FormTestHook::Step step)
    {
        // The step has to be registered before doForm, because these forms hold the call until
        // they are closed. A step that neither saves nor cancels would leave doForm waiting.
        hook.expect(form, std::move(step));
        kw::core::programRuntime().forms.doForm(form);
    }
    static QTreeWidget* list(kw::rt::Form& f) { return f.findChild<QTreeWidget*>("lstXxo"); }
    static QPushButton* button(QWidget& f, const char* name) { return f.findChild<QPushButton*>(name); }
    static void highlight(kw::rt::Form& f, const char* list, int row)
    {
        auto* l = f.findChild<QTreeWidget*>(list);
        // Rows are counted from 1 here and from 0 in Qt, so row 4 is item 3. Row 0, which rowOf
        // gives for a number not in the list, becomes item -1: a null item, and no row is made
        // current.
        l->setCurrentItem(l->topLevelItem(row - 1));
        // Lets the selection signals run before the form is refreshed, so the buttons are judged
        // by the new row.
        QApplication::processEvents();
        f.Refresh();
    }
    // The row of the order list whose f4 (order number) is the number.
    int rowOf(const std::string& number)
    {
        const std::vector<std::string> numbers = column("xxorders", "f4");
        // The answer depends on the view and sort of the moment. With 10005, 10003, 10002, 10001
        // on show, 10001 is row 4; look it up again after the list has changed.
        for (size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] == number)
                return static_cast<int>(i) + 1;
        return 0;
    }
    std::vector<std::string> ran;
};

TEST_F(OrderScreens, ExistingOrdersSwitchesViewsAndOpensThePickedOrderWithItsCustomer)
{
    area(9).go(2);
    const int32_t date = area(9).value("oxodate").julianDay();
    open("xxp09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(column("xxorders", "f4"), std::vector<std::string>{"10002"}) << "the customer's orders";
        EXPECT_EQ(f.windowTitle(), "Existing Orders - Sorted by Order Number");
        ASSERT_TRUE(button(f, "cmdShowAll")->isVisible());
        EXPECT_TRUE(button(f, "cmdShowAll")->isEnabled());
        // The button of the view already on show is disabled, and the two swap when the view
        // changes.
        EXPECT_FALSE(button(f, "cmdCustOrders")->isEnabled());
        EXPECT_EQ(button(f, "cmdCustOrders")->text().trimmed().left(9), "Coral Inn");

        kw::rt::clickButton(&f, "cmdShowAll");
        EXPECT_EQ(column("xxorders", "f4"), (std::vector<std::string>{"10005", "10003", "10002", "10001"}))
            << "all orders, sorted by the stored preference, descending";
        EXPECT_FALSE(button(f, "cmdShowAll")->isEnabled());
        EXPECT_TRUE(button(f, "cmdCustOrders")->isEnabled());
        kw::rt::clickButton(&f, "cmdCustOrders");
        EXPECT_EQ(column("xxorders", "f4"), std::vector<std::string>{"10002"});
        // Back to the full list before picking: 10001 belongs to Bayside Linens, so Coral Inn's
        // own view does not hold it.
        kw::rt::clickButton(&f, "cmdShowAll");

        highlight(f, "lstXxo", rowOf("10001"));
        ASSERT_TRUE(button(f, "cmd_oc_ok")->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    // Picking moves both numbers, the order from 4 to 2 and the customer from 3 to 1, because the
    // order brings its own customer along.
    EXPECT_EQ(whole("orecno"), 2);
    EXPECT_EQ(whole("nrecno"), 1) << "Bayside Linens";
    EXPECT_EQ(kw::core::globalText("nxname").substr(0, 14), "Bayside Linens");
    EXPECT_EQ(globals().get("oxodate").julianDay(), date) << "opening alone does not re-date an unsent order";
    EXPECT_EQ(ran, std::vector<std::string>{"itemtmake"}) << "selectcust belongs to the tagger route only";
}

TEST_F(OrderScreens, CancelAfterAFindHitLeavesTheCurrentOrderAsItWas)
{
    // Starts with neither customer nor order, so whatever the search loads stands out against
    // blank values.
    current(0, 0);
    open("xxp09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_FALSE(button(f, "cmdShowAll")->isVisible()) << "no current customer: no switch buttons";
        EXPECT_FALSE(button(f, "cmdCustOrders")->isVisible());
        EXPECT_EQ(column("xxorders", "f4").size(), 4u);
        auto* box = f.findChild<QLineEdit*>("txtQscan");
        box->setFocus();
        QTest::keyClicks(box, "10003");
        // Typing alone is not enough for this case: it moves the focus out of the box and lets the
        // events run before it looks for the hit.
        list(f)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(kw::core::globalText("n_id").substr(0, 9), "_DM100002") << "the hit order is taken";
        // The hit is held in a number of its own, 1 for 10003, while the customer's key is already
        // loaded. Cancel therefore has to reload the values and not merely close the form.
        EXPECT_EQ(whole("orecnotemp"), 1);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(whole("orecno"), 0);
    EXPECT_EQ(whole("nrecno"), 0);
    EXPECT_EQ(kw::core::globalText("n_id").find_first_not_of(' '), std::string::npos) << "reloaded blank";
    EXPECT_TRUE(ran.empty()) << "no lines built";
}

TEST_F(OrderScreens, ReassignScreenFlagsOrphansAndPutsBackTheReassignedCurrentOrdersNewCustomer)
{
    // Gives header 3 a key that matches no customer, and flushes it before the screen opens and
    // looks for orphans.
    area(9).go(3);
    area(9).replace("n_id", text("_DM1GONE00")); // 10005's customer is gone
    area(9).flush();
    // Called directly and not through open, since this form does not hold the call and no step
    // would have to close it.
    kw::core::programRuntime().forms.doForm("xxr09xxx");
    QWidget* screen = nullptr;
    // Nothing hands back the form, so it is found among the application's windows by object name;
    // the visibility test skips a hidden one of the same name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "xxr09xxx" && w->isVisible())
            screen = w;
    ASSERT_NE(screen, nullptr) << "modeless: open after doForm returned";
    auto& f = *qobject_cast<kw::rt::Form*>(screen);
    std::vector<bool> flags;
    // Opening the screen has filled eof_cst in the headers; just the third, whose customer is
    // missing, is true.
    for (uint32_t r = 1; r <= 4; ++r) {
        area(9).go(r);
        flags.push_back(area(9).value("eof_cst").logical());
    }
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(button(f, "cmdPickCust")->isEnabled()) << "nothing tagged";

    // Tag 10002 (the current order) and 10001 by clicks.
    for (const char* number : {"10002", "10001"}) {
        auto* l = list(f);
        // Item views take mouse events on their viewport, so the click goes there, at the middle
        // of the row's rectangle. The row is looked up afresh for both orders.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->topLevelItem(rowOf(number) - 1)).center());
        QApplication::processEvents();
    }
    ASSERT_TRUE(button(f, "cmdPickCust")->isEnabled());
    // The pick form opens inside the click on cmdPickCust further down, so its step must be
    // waiting before that click. In the same way the box is queued before OK is pressed, because
    // the question comes up during that click.
    hook.expect("xxp08xxx", [&](kw::rt::Form& pick) {
        activate(pick);
        highlight(pick, "lstXxn", 4); // Harbour Bay Hotel
        ui_->expectBox(6, "Reassign all tagged orders to Harbour Bay Hotel");
        kw::rt::clickButton(&pick, "cmd_oc_ok");
    });
    kw::rt::clickButton(&f, "cmdPickCust");
    // Headers 2 and 4 are the tagged 10001 and 10002; both now carry the key of Harbour Bay Hotel.
    EXPECT_EQ(headerField(2, "n_id"), "_DM100004");
    EXPECT_EQ(headerField(4, "n_id"), "_DM100004");
    EXPECT_EQ(headerField(1, "n_id"), "_DM100002") << "not tagged";
    for (const std::string& t : column("xxorders", "f1"))
        EXPECT_NE(t.substr(0, 2), "->") << "the list is built again";
    // The rebuilt list has no tags left, so there is again nothing to reassign.
    EXPECT_FALSE(button(f, "cmdPickCust")->isEnabled());

    kw::rt::clickButton(&f, "cmdClose");
    QApplication::processEvents();
    EXPECT_EQ(whole("orecno"), 4) << "the current order";
    // The order was still at customer 3 when the screen opened. Putting back the old customer
    // number on closing would pair the order with the wrong customer.
    EXPECT_EQ(whole("nrecno"), 4) << "with its new customer";
}

// Order status: each answer on an order that was sent, and on an open one.
TEST_F(OrderScreens, OrderStatusWritesOnSaveOnlyAndAsksBeforeReopeningASentOrder)
{
    struct Case {
        const char* what;
        bool sent;             // the order was placed (o_notsent false)
        bool tick;             // the representative ticks Editable
        int answer;            // to the reopening question; 0: none asked
        const char* button;    // pressed last
        bool storedOpen;       // o_notsent of the stored order afterwards
        bool storedAvupdate;   // o_avupdate afterwards
    };
    // The No row presses Save first, gets the question, and then leaves by Cancel. Its ticked
    // o_avupdate must be lost along with the reopening, so both stored flags stay false.
    const Case cases[] = {
        {"cancel writes nothing", true, true, 0, "cmgSrc.Cmd_src_cancel", false, false},
        {"a sent order reopened after Yes", true, true, 6, "cmgSrc.Cmd_src_save", true, true},
        {"No keeps it closed, nothing saved", true, true, 7, "cmgSrc.Cmd_src_cancel", false, false},
        {"an open order saved without asking", false, true, 0, "cmgSrc.Cmd_src_save", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts header 4 back to the state the case asks for, since the round before may have saved
        // it. The flush and the reload by current come before the form opens, as it starts from
        // the loaded values.
        area(9).go(4);
        area(9).replace("o_notsent", Value::logical(!c.sent));
        area(9).replace("o_avupdate", Value::logical(false));
        area(9).flush();
        current(3, 4);
        open("xxeditos", [&](kw::rt::Form& f) {
            auto* editable = f.findChild<QCheckBox*>("chkEditable");
            ASSERT_NE(editable, nullptr);
            EXPECT_EQ(editable->isChecked(), !c.sent);
            editable->setChecked(c.tick);
            f.findChild<QCheckBox*>("chkAvupdate")->setChecked(true);
            // Ticking the box leaves the global false; the value gets there through Save, so
            // Cancel has nothing to undo.
            EXPECT_FALSE(kw::core::globalFlag("o_avupdate")) << "the boxes edit copies";
            // Rows with an answer press Save here. After Yes that closes the form; after No the
            // tick is taken back and the form stays up for the final button.
            if (c.answer != 0) {
                ui_->expectBox(c.answer, "head office would receive it twice");
                kw::rt::clickButton(&f, "cmgSrc.Cmd_src_save");
                if (c.answer == 7) {
                    EXPECT_FALSE(editable->isChecked());
                    EXPECT_FALSE(f.isReleased()) << "stays open";
                }
            }
            // After Yes the form is already released, and pressing Save a second time would act on
            // a closed form.
            if (!f.isReleased())
                kw::rt::clickButton(&f, c.button);
        });
        area(9).go(4);
        EXPECT_EQ(area(9).value("o_notsent").logical(), c.storedOpen);
        EXPECT_EQ(area(9).value("o_avupdate").logical(), c.storedAvupdate);
        // The global must agree with the table after Cancel as well, not just after Save.
        EXPECT_EQ(kw::core::globalFlag("o_notsent"), c.storedOpen);
    }
}

TEST_F(OrderScreens, OrderStatusRefreshOnANewOrderBlanksItsValues)
{
    // Set before the form opens. Order 10002 is still loaded from the set-up, so there is a value
    // for Refresh to blank.
    globals().assign("new", Value::logical(true));
    open("xxeditos", [&](kw::rt::Form& f) {
        EXPECT_EQ(kw::core::globalText("oxnumber").substr(0, 5), "10002");
        kw::rt::clickButton(&f, "cmgSrc.Cmd_src_refresh");
        EXPECT_EQ(kw::core::globalText("oxnumber").find_first_not_of(' '), std::string::npos);
        EXPECT_FALSE(f.isReleased()) << "Refresh stays open";
        // Refresh clears the values on the form but leaves the current order number alone.
        EXPECT_EQ(whole("orecno"), 4);
        // Refresh does not close the form, so Cancel is needed to let doForm return.
        kw::rt::clickButton(&f, "cmgSrc.Cmd_src_cancel");
    });
}

} // namespace
} // namespace kw::test
