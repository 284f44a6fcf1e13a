// Picking a customer: the form xxp08xxx in each mode (plain, New Order,
// reassign "R", orphans "O", cloning), its enabling, its sort order kept as
// the vendor's preference, and pick_a_cust over the tagger's answer.
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/vendor_setup/customer_list_id.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/register_tagger.h"
#include "management/customer_pick/pick_a_cust.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "management/order_lists/order_list_fixture.h"
#include "runtime/ui/object_ref.h"

#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Each test opens the form or calls pick_a_cust and then reads the result from the globals: oc for
// the button, nrecno for the customer's record, orecno for the order's.
class CustomerPick : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        vendor("varr_p08", text(kCustomerList));
        vendor("varr_r09", text(kPairByOrder));
        vendor("varr_o09", text(kPairByOrder));
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        globals().setPublic("vrepcpu", text("DM1"));
        kw::core::callProcedure("cst_fields");
        // These procedures do nothing but note their names, so a test can tell which steps a pick
        // ran and in what order. The names are string literals, so the captured pointer stays
        // valid.
        for (const char* name : {"logoclean", "ordget3", "orderge3"})
            kw::core::programRuntime().registry.add(name, [this, name](kw::rt::ProcedureCall&) {
                ran.push_back(name);
                return Value::logical(true);
            });
        // The main window's request flag.
        mainWindow.setProperty("lDoNewOrder", false);
        // A plain object is enough here, since what the tests look at is its lDoNewOrder property.
        globals().setPublic("go_scr", kw::rt::objectValue(&mainWindow));
        kw::core::callProcedure("makearray", {text(kCustomerList)});
        // Rows by name: ALPINE LODGE (record 2), Bayside Linens (1), Coral
        // Inn (3), Harbour Bay Hotel (4).
    }

    // The step has to be queued before doForm, which opens the form and comes back after the step
    // has closed it. A step that leaves the form open would hold up the test.
    void pick(std::vector<Value> args, kw::rt::FormTestHook::Step step)
    {
        hook.expect("xxp08xxx", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = std::move(args);
        kw::core::programRuntime().forms.doForm("xxp08xxx", std::move(o));
    }
    static QTreeWidget* list(kw::rt::Form& f) { return f.findChild<QTreeWidget*>("lstXxn"); }
    static QPushButton* button(kw::rt::Form& f, const char* name) { return f.findChild<QPushButton*>(name); }
    // The row counts from 1. Refresh comes last, so that the buttons are enabled or disabled for
    // the new row before a test looks at them.
    static void highlight(kw::rt::Form& f, int row)
    {
        list(f)->setCurrentItem(list(f)->topLevelItem(row - 1));
        QApplication::processEvents();
        f.Refresh();
    }
    // The order list of the reassign or orphans screen, rows tagged.
    void tagOrders(const std::vector<int>& rows)
    {
        // Building the list first gives the rows in order number sequence. With no rows passed the
        // list is built and nothing is tagged.
        kw::core::callProcedure("makearray", {text(kPairByOrder)});
        kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
        for (int r : rows) {
            c.go(static_cast<uint32_t>(r));
            c.replace("f1", text("->" + c.value("f1").text()));
        }
        // The pick form works on the customer list, so that one is opened again after the order
        // list.
        kw::core::callProcedure("openarray", {text(kCustomerList)});
    }
    std::string headerCustomer(const char* number)
    {
        kw::rt::WorkArea& hdr = area(9);
        for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
            hdr.go(r);
            // The number is compared as a prefix, because the field may be filled up with blanks.
            if (hdr.value("oxnumber").text().rfind(number, 0) == 0) {
                std::string t = hdr.value("n_id").text();
                // For a key of blanks find_last_not_of gives npos, and npos + 1 wraps round to 0,
                // so the whole text is erased and the result is empty. That stays distinct from
                // "(none)", the answer when the order isn't found.
                return t.erase(t.find_last_not_of(' ') + 1);
            }
        }
        return "(none)";
    }

    std::vector<std::string> ran;
    QObject mainWindow;
};

TEST_F(CustomerPick, APlainPickMakesTheCustomerCurrentWithNoOrder)
{
    // Both start at other values than the pick should leave, so a pick that changed nothing would
    // fail.
    globals().assign("nrecno", Value::numeric(3, 0));
    globals().assign("orecno", Value::numeric(2, 0));
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(whole("xxn"), 3) << "the current customer, Coral Inn, is highlighted";
        EXPECT_TRUE(button(f, "cmd_oc_ok")->isEnabled());
        EXPECT_TRUE(button(f, "cmdNewOrder")->isEnabled());
        highlight(f, 1);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    // The form leaves 1 in oc for a pick, with OK or New Order alike, and 2 for Cancel.
    EXPECT_EQ(whole("oc"), 1);
    // nrecno is a record number and not a row: ALPINE LODGE is row 1 of the list and record 2 of
    // the table.
    EXPECT_EQ(whole("nrecno"), 2);
    // An order belongs to its customer, so choosing a customer clears the current order.
    EXPECT_EQ(whole("orecno"), 0);
    EXPECT_EQ(kw::core::globalText("nxname").substr(0, 12), "ALPINE LODGE");
    EXPECT_EQ(kw::core::globalText("anxname").substr(0, 12), "ALPINE LODGE") << "the active customer";
    // The two clone steps must not run on a plain pick.
    EXPECT_EQ(ran, std::vector<std::string>{"logoclean"});
    // The customer picked last ranks 0, the others one further back.
    kw::rt::WorkArea& cst = area(8);
    for (uint32_t r = 1; r <= 4; ++r) {
        cst.go(r);
        EXPECT_EQ(cst.value("recent").number(), r == 2 ? 0 : 1) << r;
    }
    EXPECT_FALSE(mainWindow.property("lDoNewOrder").toBool());
}

TEST_F(CustomerPick, NewOrderLeavesTheMainWindowItsRequest)
{
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 4);
        kw::rt::clickButton(&f, "cmdNewOrder");
    });
    EXPECT_EQ(whole("oc"), 1);
    EXPECT_EQ(whole("nrecno"), 4);
    // Apart from this flag the button picks just as OK does. The form doesn't start the order
    // itself.
    EXPECT_TRUE(mainWindow.property("lDoNewOrder").toBool());
}

TEST_F(CustomerPick, CancelChangesNothing)
{
    globals().assign("nrecno", Value::numeric(3, 0));
    globals().assign("orecno", Value::numeric(2, 0));
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 1);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(whole("oc"), 2);
    EXPECT_EQ(whole("nrecno"), 3);
    EXPECT_EQ(whole("orecno"), 2);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CustomerPick, ARowThatIsNoCustomerCannotBePicked)
{
    kw::rt::WorkArea& c = kw::lists::listCursor("xxclients");
    c.go(2);
    // A backslash before the name makes the row one that can't be picked.
    c.replace("f1", text("\\" + c.value("f1").text())); // marked by a credit check
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 2);
        EXPECT_FALSE(button(f, "cmd_oc_ok")->isEnabled());
        EXPECT_FALSE(button(f, "cmdNewOrder")->isEnabled());
        // Double-clicking a row goes round the disabled OK button, so the form has to check the
        // row again. The box is announced first because it opens while the click is handled.
        ui_->expectBox(1, "Invalid Customer.");
        QTest::mouseDClick(list(f)->viewport(), Qt::LeftButton, {},
                           list(f)->visualItemRect(list(f)->topLevelItem(1)).center());
        // A refused pick leaves the form open for another choice, and moving to a good row enables
        // the buttons again.
        EXPECT_FALSE(f.isReleased());
        highlight(f, 3);
        EXPECT_TRUE(button(f, "cmd_oc_ok")->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
}

TEST_F(CustomerPick, TheOtherModesNeverOfferNewOrder)
{
    tagOrders({});
    // The arguments stand for reassigning, orphans and cloning in turn. OK has to work in each of
    // them, so the disabled New Order is due to the mode and not to the row.
    for (const std::vector<Value>& args : {std::vector<Value>{Value::logical(false), Value::logical(false), text("R")},
                                           std::vector<Value>{Value::logical(false), Value::logical(false), text("O")},
                                           std::vector<Value>{Value::logical(false), Value::logical(true)}}) {
        pick(args, [&](kw::rt::Form& f) {
            activate(f);
            highlight(f, 1);
            EXPECT_TRUE(button(f, "cmd_oc_ok")->isEnabled());
            EXPECT_FALSE(button(f, "cmdNewOrder")->isEnabled());
            kw::rt::clickButton(&f, "cmd_oc_cancel");
        });
    }
}

TEST_F(CustomerPick, ModeRReassignsTheTaggedOrdersAndSkipsAVanishedOne)
{
    // Orders by number: 10001, 10002, 10003, 10005; tag 10001 and 10003.
    tagOrders({1, 3});
    // 10003's header goes (another command deleted it) before the pick.
    kw::rt::WorkArea& hdr = area(9);
    // The table isn't in number order: order 10003 is its first record, though it is row 3 of the
    // list.
    hdr.go(1);
    hdr.setDeleted(true);
    hdr.flush();
    pick({Value::logical(false), Value::logical(false), text("R")}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 4); // Harbour Bay Hotel
        // The answers are the usual message box values: 6 is Yes, 7 is No and 1 is OK. The
        // question comes first and the notice about the missing order follows, so one lost order
        // doesn't stop the rest.
        ui_->expectBox(6, "Reassign all tagged orders to Harbour Bay Hotel");
        ui_->expectBox(1, "could not be found");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    // Order 10001 was the tagged one that could still be found. The customer chosen for it also
    // becomes the current one, as nrecno shows below.
    EXPECT_EQ(headerCustomer("10001"), "_DM100004");
    EXPECT_EQ(headerCustomer("10002"), "_DM100003") << "not tagged";
    EXPECT_EQ(headerCustomer("10005"), "_DM100004") << "already his";
    EXPECT_EQ(whole("nrecno"), 4);
    // The reassign list is built again: no tags left, pointer on row 1.
    for (const std::string& t : column("xxorders", "f1"))
        EXPECT_NE(t.substr(0, 2), "->");
}

TEST_F(CustomerPick, ModeRAfterNoChangesNoOrder)
{
    tagOrders({1, 2});
    pick({Value::logical(false), Value::logical(false), text("R")}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 4);
        // The answer 7, No, comes after the customer has been chosen, so the question has to be
        // asked before the first header is written.
        ui_->expectBox(7, "Reassign");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(headerCustomer("10001"), "_DM100001");
    EXPECT_EQ(headerCustomer("10002"), "_DM100003");
}

TEST_F(CustomerPick, ModeOAssignsTheOrphansAndEmptiesTheList)
{
    kw::rt::WorkArea& hdr = area(9);
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        // Setting eof_cst in each header makes all four orders orphans, so the list has to be
        // empty once they have been assigned.
        hdr.replace("eof_cst", Value::logical(true));
    }
    hdr.flush();
    tagOrders({1, 2, 3, 4});
    pick({Value::logical(false), Value::logical(false), text("O")}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 3); // Coral Inn
        ui_->expectBox(6, "Assign Coral Inn");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    for (const char* number : {"10001", "10002", "10003", "10005"})
        EXPECT_EQ(headerCustomer(number), "_DM100003") << number;
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        // The flag has to be cleared along with the new key, or the orders would turn up as
        // orphans again.
        EXPECT_FALSE(hdr.value("eof_cst").logical());
    }
    const std::vector<std::string> rows = column("xxorders", "f1");
    // The empty list isn't left without rows: it gets one that holds a message, while noor,
    // checked below, is 0.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().rfind("No More Orphaned", 0), 0u) << "as much as f1 holds";
    EXPECT_EQ(whole("noor"), 0);
}

TEST_F(CustomerPick, ModeOCancelledAssignsNothingAndKeepsTheList)
{
    tagOrders({1, 2});
    pick({Value::logical(false), Value::logical(false), text("O")}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 3);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(headerCustomer("10001"), "_DM100001");
    EXPECT_EQ(headerCustomer("10002"), "_DM100003");
    EXPECT_EQ(column("xxorders", "f1").size(), 4u);
    EXPECT_EQ(column("xxorders", "f1").front().substr(0, 2), "->") << "the tags stay for another pick";
}

TEST_F(CustomerPick, CloningKeepsTheCurrentCustomerAndRunsTheCloneSteps)
{
    globals().assign("nrecno", Value::numeric(3, 0));
    globals().assign("orecno", Value::numeric(2, 0));
    // The second argument asks for cloning. Row 1 is record 2, yet nrecno stays at 3: the customer
    // picked is the target of the copy and doesn't become the current one.
    pick({Value::logical(false), Value::logical(true)}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 1);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(whole("nrecno"), 3);
    EXPECT_EQ(whole("orecno"), 2);
    // The order counts: the clone steps run after logoclean, ordget3 before orderge3.
    EXPECT_EQ(ran, (std::vector<std::string>{"logoclean", "ordget3", "orderge3"}));
}

TEST_F(CustomerPick, AnEmptyListLeavesOnlyCancel)
{
    area(8).zap();
    // The list is a copy made by makearray, so emptying the table shows in the form only after it
    // has been built again.
    kw::core::callProcedure("makearray", {text(kCustomerList)});
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_FALSE(list(f)->isEnabled());
        EXPECT_FALSE(button(f, "cmd_oc_ok")->isEnabled());
        EXPECT_FALSE(button(f, "cmdNewOrder")->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
}

TEST_F(CustomerPick, TheSortOrderIsTheVendorsPreferenceAcrossARestart)
{
    // A second order of the customer list: by city.
    order_lists::addDefinition("_KWCSTCITY", "xxclients", "m.xxn", "m.non", 4, 8,
                               "SELECT PADR(nxname, 30) AS f1, RECNO() AS f2, n_id AS f3, nxcity AS f4 FROM cst "
                               "ORDER BY 4 INTO CURSOR _CURTEMP",
                               "Customer  City", "1001");
    // The preference starts empty, so the order found later can't be one left from before.
    globals().setPublic("prfp08_arr", text(""));
    pick({Value::logical(false)}, [&](kw::rt::Form& f) {
        activate(f);
        highlight(f, 2); // Bayside Linens
        // The slot is called by its name, which spares the test the form's own class.
        QMetaObject::invokeMethod(&f, "sort_cust", Q_ARG(QString, QStringLiteral("_KWCSTCITY")));
        // By city: BAYTOWN (Bayside, capitals first), Bay City, Dover,
        // Springfield; Bayside stays highlighted.
        EXPECT_EQ(column("xxclients", "f4").front(), "BAYTOWN");
        // Bayside Linens was row 2 by name. The pointer moves to row 1 with the customer.
        EXPECT_EQ(whole("xxn"), 1);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    // The new order is kept even though the form was cancelled: Cancel drops the pick and not the
    // sorting.
    EXPECT_EQ(kw::core::customerListId(), "_KWCSTCITY");
    EXPECT_EQ(kw::core::vendorText("varr_p08"), kCustomerList) << "the vendor table is left alone";

    restartProgram();
    // Blanking the global after the restart means that the order checked at the end must have come
    // from what makememvar reads back.
    globals().setPublic("prfp08_arr", text(""));
    kw::core::callProcedure("makememvar", {Value::logical(true), text("prf*"), Value::logical(true)});
    EXPECT_EQ(kw::core::customerListId(), "_KWCSTCITY");
}

class PickACust : public CustomerPick {
protected:
    // Registers a tagger that gives a fixed answer and notes the arguments it was called with.
    // Each call replaces the one before, which is how the loop over the cases changes the answer.
    void answer(const std::string& result)
    {
        kw::core::programRuntime().registry.add("tagger_xxx", [this, result](kw::rt::ProcedureCall& c) {
            list = c.arg(0).text();
            source = c.arg(1).text();
            openText = c.arg(4).text();
            // The argument is asked for its type first, so that one of another type counts as
            // false and isn't read as a logical.
            pick = c.arg(11).isLogical() && c.arg(11).logical();
            return text(result);
        });
    }
    // Within this class these names hide the functions list() and pick() of CustomerPick, so the
    // tests here can't call those without naming the base class.
    std::string list, source, openText;
    bool pick = false;
};

TEST_F(PickACust, EachAnswerOfTheTagger)
{
    struct Case {
        const char* result;
        bool assign;
        bool picked;
        int nrecno;
        int orecno;
        bool newOrder;
    };
    const Case cases[] = {
        {"OK1<pick>_DM100003</pick>", false, true, 3, 0, false},
        {"OK2<pick>_DM100004</pick>", false, true, 4, 0, true},
        {"OK1<pick>_DM100001</pick>", true, true, 1, 0, false},   // assign: the caller works on
        {"OK1<pick>_DM1ZZZZZ</pick>", false, false, 1, 2, false}, // a key that has gone
        {"", false, false, 1, 2, false},                          // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each case starts from customer 1 and order 2, whatever the one before left. That is how
        // the third case can be told from a cancelled one: nrecno is 1 in both, but orecno went to
        // 0.
        globals().assign("nrecno", Value::numeric(1, 0));
        globals().assign("orecno", Value::numeric(2, 0));
        mainWindow.setProperty("lDoNewOrder", false);
        answer(c.result);
        EXPECT_EQ(kw::management::pick_a_cust(c.assign, false, false), c.picked);
        EXPECT_EQ(whole("orecno"), c.orecno);
        EXPECT_EQ(whole("nrecno"), c.nrecno);
        EXPECT_EQ(mainWindow.property("lDoNewOrder").toBool(), c.newOrder);
    }
    EXPECT_EQ(list, "CUSTOMERS");
    EXPECT_EQ(source, "xxclients");
    // The fifth argument is a command as text, with which the tagger can build the list again.
    EXPECT_EQ(openText, "DO makearray WITH '" + std::string(kCustomerList) + "'");
    EXPECT_TRUE(pick);
}

// The real tagger takes the arguments as passed: the pick list, its caption
// and the New Order button; Cancel picks nothing.
TEST_F(PickACust, TheRealTaggerShowsTheCustomersAndCancelPicksNothing)
{
    // This puts the real tagger under the name that answer() uses in the other tests.
    kw::lists::registerTagger(kw::core::programRuntime().registry, kw::core::programRuntime().forms);
    // The local hook has to be taken out again before the test returns, since the forms hold a
    // bare pointer to it.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    kw::core::programRuntime().forms.setTestHook(&hook);
    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Pick a Customer");
        auto* ok2 = f.findChild<QPushButton*>("Tbr_btn_ok2");
        ASSERT_NE(ok2, nullptr);
        EXPECT_NE(ok2->text().toStdString().find("&New Order"), std::string::npos);
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_cancel1");
    });
    globals().assign("nrecno", Value::numeric(1, 0));
    globals().assign("orecno", Value::numeric(2, 0));
    EXPECT_FALSE(kw::management::pick_a_cust(false, false, false));
    EXPECT_TRUE(hook.verify());
    kw::core::programRuntime().forms.setTestHook(nullptr);
    EXPECT_EQ(whole("orecno"), 2) << "the current order stays";
}

TEST_F(PickACust, TheKeyIsReadFromThePickElement)
{
    EXPECT_EQ(kw::management::pickedKey("OK1<pick>_DM100003</pick>"), "_DM100003");
    // An element other than the pick is passed over, and so is the number of the button.
    EXPECT_EQ(kw::management::pickedKey("OK5<pick>_DM100003</pick><tag>_X</tag>"), "_DM100003");
    EXPECT_EQ(kw::management::pickedKey("OK1"), "");
    // A pick without an OK before it gives no key, so a stray element can't be mistaken for an
    // answer.
    EXPECT_EQ(kw::management::pickedKey("<pick>_DM100003</pick>"), "");
}

TEST_F(PickACust, ACloneRefusedByTheEditionBringsTheCustomerBack)
{
    globals().assign("nrecno", Value::numeric(2, 0));
    globals().setPublic("ok_clone", Value::logical(true));
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "cst_check", [](kw::rt::ProcedureCall& c) {
        // The procedure refuses by writing false into its first argument. Its return value stays
        // true, so the refusal can't be read from there.
        c.arg(0) = Value::logical(false);
        return Value::logical(true);
    });
    // The row names the procedure in the vendor's library table, next to its registration under
    // xx_QEL above.
    appendRow(kw::core::kVendorLibraryArea, {{"vl_name", text("cst_check")}});
    kw::core::callProcedure("makearray", {text("_R620O3ALR")});
    answer("OK1<pick>_DM100003</pick>");
    // The call still answers true, because a customer was picked. That the clone was refused shows
    // in ok_clone, which is false afterwards.
    EXPECT_TRUE(kw::management::pick_a_cust(true, true, false));
    // Record 3 was picked, but the customer that was current before the call is current again.
    EXPECT_EQ(whole("nrecno"), 2);
    EXPECT_FALSE(globals().get("ok_clone").logical());
    // Of the steps that the form runs for a clone, the last alone has run here.
    EXPECT_EQ(ran, std::vector<std::string>{"orderge3"});
}

} // namespace
} // namespace kw::test
