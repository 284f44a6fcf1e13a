// The two list screens that place customers and orders in the outbox, on
// the demo installation: placing the tagged rows (the export kind chosen by
// format and model flag), a No that writes nothing, the screen closing once
// its list is empty, Find and Find Again over the screen's own list, and
// the place-data screen's count following what its order list placed.
#include "classes/base_form/cmd_base.h"
#include "comm/outbox/frm_xxexport.h"
#include "core/messages/menu_names.h"
#include "lists/tagging/current_list.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"
#include "support/export_program_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Drives the customer list xxe08xxx and the order list xxe09xxx against a small set of open
// records and checks what reaches the outbox. SetUp fills the tables and the globals the screens
// read; each test registers a form hook and the expected message boxes, then starts the screen,
// and the hook clicks through it while the call is running. Afterwards the records' not-sent
// flags, the outbox files, the key bindings and the menu stack show what the screen did. TearDown
// fails the test if a form or box stayed unused or an error was raised in the user interface.
class OutboxListsTest : public ExportTest {
protected:
    // The base fixture has to be up first, since program() and the work areas are used from here
    // on. The globals and records must all exist before a screen opens.
    void SetUp() override
    {
        ExportTest::SetUp();
        kw::core::ProgramRuntime& p = program();
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        p.registry.add("XEsobQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // Not built yet in the program: the main window's redraw.
        kw::core::addProcedure("show_gets", [](kw::rt::ProcedureCall&) { return Value(); });
        kw::rt::Globals& g = p.globals;
        // Tagging puts this marker in front of a row's text, which is why a tagged row is
        // recognised below by its leading "->". The length in marklen has to match: two
        // characters.
        g.setPublic("marker", Value::character("->"));
        g.setPublic("marklen", Value::numeric(2, 0));
        g.setPublic("qscan", Value::character(""));
        for (const char* name : {"dfelem", "orecno", "nrecno"})
            g.setPublic(name, Value::numeric(0, 0));
        g.setPublic("o_id", Value::character(""));
        // Column 1 makes the order list sort by customer, descending, so BIRCH stands above ALDER.
        // The row numbers clicked in the tests depend on it; the test of the stored column sets 4
        // instead.
        g.setPublic("prfsab_e09", Value::numeric(1, 0));

        // The customer area is opened before customer() appends to it.
        kw::core::xxopen(kw::core::kCustomerArea);
        customer("_R12AAAAC1", "ALDER LINENS");
        customer("_R12AAAAC2", "BIRCH HOME");
        // Two ordinary orders, 10001 for ALDER and 10002 for BIRCH, and three model orders, 10003
        // and 10004 for ALDER and 10005 for BIRCH. All five are open, so a list's length tells
        // which kind it holds: 2 or 3.
        order("_R12AAAAA1", "_R12AAAAC1", "10001", false);
        order("_R12AAAAA2", "_R12AAAAC2", "10002", false);
        order("_R12AAAAA3", "_R12AAAAC1", "10003", true);
        order("_R12AAAAA4", "_R12AAAAC1", "10004", true);
        order("_R12AAAAA5", "_R12AAAAC2", "10005", true);

        program().forms.setTestHook(&hook);
        // Exceptions raised while the interface handles an event are collected here as text, and
        // TearDown then requires the collection to be empty. Without this a failing click handler
        // would not be reported with the test that caused it.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    // The checks come first, while hook and error handler are still in place. Both are then
    // withdrawn before the base class tears down, because the program holds a pointer to the hook
    // member and the handler captures this object.
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        // Each expectBox must have been used up by a box that really appeared; one left over means
        // a question or message was never shown.
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        program().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        ExportTest::TearDown();
    }

    // The new customer is open (N_NOTSENT true), so it is a candidate for the customer list.
    static void customer(const std::string& id, const std::string& name)
    {
        kw::rt::WorkArea& cst = areas().at(kw::core::kCustomerArea);
        cst.appendBlank();
        cst.replace("N_ID", Value::character(id));
        cst.replace("NXNAME", Value::character(name));
        cst.replace("N_NOTSENT", Value::logical(true));
        cst.flush();
    }
    // customerId must match the id given to customer(), as that link supplies the customer name
    // beside the order number. The order starts open, and model decides which of the two order
    // lists shows it.
    static void order(const std::string& id, const std::string& customerId, const std::string& number, bool model)
    {
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        hdr.appendBlank();
        hdr.replace("O_ID", Value::character(id));
        hdr.replace("N_ID", Value::character(customerId));
        hdr.replace("OXNUMBER", Value::character(number));
        hdr.replace("O_NOTSENT", Value::logical(true));
        hdr.replace("O_MODEL", Value::logical(model));
        hdr.flush();
    }
    // The orders still open, by number.
    static std::vector<std::string> openOrders()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        // Record numbers start at 1 and are walked in file order, so expected lists read in the
        // order SetUp added the orders, whatever the screen's sort. The walk moves the header
        // area's record pointer.
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            if (hdr.value("O_NOTSENT").logical())
                out.push_back(kw::core::trimmed(hdr.value("OXNUMBER").text()));
        }
        return out;
    }
    // The outbox files' extensions, sorted.
    std::vector<std::string> outboxExtensions() const
    {
        std::vector<std::string> out;
        for (const std::string& f : outboxFiles())
            out.push_back(f.substr(f.rfind('.') + 1));
        return out;
    }

    static QTreeWidget* list(kw::rt::Form& f, const char* name) { return f.findChild<QTreeWidget*>(name); }
    static QPushButton* button(kw::rt::Form& f, const char* name) { return f.findChild<QPushButton*>(name); }
    static QString line(kw::rt::Form& f, const char* name) { return f.findChild<QLineEdit*>(name)->text().trimmed(); }
    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper alone, not the
    // calling test.
    static void activate(QWidget& form)
    {
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Rows are counted from 1 as in the program's lists, while the tree counts from 0: row 2 is
    // topLevelItem(1). The click goes to the viewport because visualItemRect gives viewport
    // coordinates, and the pending events are run so that buttons and tags are up to date on
    // return.
    static void click(kw::rt::Form& f, const char* listName, int row)
    {
        QTreeWidget* l = list(f, listName);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(row - 1)).center());
        QApplication::processEvents();
    }
    // Gives the shown texts counted from 0, so rows()[1] is the row that click() calls 2. Only the
    // ends are trimmed; padding between the columns stays.
    static QStringList rows(kw::rt::Form& f, const char* listName)
    {
        QStringList out;
        QTreeWidget* l = list(f, listName);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0).trimmed();
        return out;
    }

    std::vector<std::string> uiErrors;
    // Complaints from the hook become test failures that do not stop the test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

// The place-data form is created directly and stays alive while its Orders button opens the list
// screen, so its caption can be compared before and after: 2 open orders, then 1 once 10001 is
// placed.
TEST_F(OutboxListsTest, PlacesTheTaggedOrderAndTheDataScreenCountsWhatIsLeft)
{
    auto* data = new kw::comm::Frm_xxexport;
    // The argument 1 is the export format; the list screen opened from here is expected to show
    // the same value in exp_format.
    std::vector<Value> args{Value::numeric(1, 0)};
    ASSERT_TRUE(data->create(args));
    auto* orders = data->findChild<kw::classes::cmd_base*>("cmdOrders");
    EXPECT_EQ(orders->caption().trimmed(), "\\<Orders - 2");

    // Registered before orders->Click(), which opens the screen and returns after the hook has
    // closed it.
    hook.expect("xxe09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(f.windowTitle().left(22), "Place Orders In Outbox");
        EXPECT_EQ(f.property("exp_format").toInt(), 1);
        EXPECT_FALSE(f.property("exp_model").toBool());
        EXPECT_EQ(line(f, "txtListKind"), "Open Orders");
        EXPECT_EQ(line(f, "txtNoo"), "2");
        EXPECT_FALSE(button(f, "cmdPlace")->isEnabled()) << "nothing tagged";
        // Sorted by customer, descending: ALDER's order stands second.
        click(f, "lstXxo", 2);
        ASSERT_TRUE(button(f, "cmdPlace")->isEnabled());

        // No: nothing written, the tag stays.
        ui_->expectBox(No);
        kw::rt::clickButton(&f, "cmdPlace");
        EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
        EXPECT_TRUE(rows(f, "lstXxo")[1].startsWith("->"));

        // Yes: the tagged order goes; the screen stays with the other one.
        ui_->expectBox(Yes);
        // Both answers are queued before the click because the boxes come up during it, in this
        // order: the question, then the message naming the .009 file.
        ui_->expectBox(Ok, ".009");
        kw::rt::clickButton(&f, "cmdPlace");
        EXPECT_FALSE(f.isReleased()) << "an untagged row is left";
        EXPECT_EQ(line(f, "txtNoo"), "1");
        EXPECT_FALSE(button(f, "cmdPlace")->isEnabled());
        kw::rt::clickButton(&f, "cmdClose");
    });
    orders->Click();
    // Only 10001 has left; the model orders were never in this list.
    EXPECT_EQ(openOrders(), (std::vector<std::string>{"10002", "10003", "10004", "10005"}));
    EXPECT_EQ(orders->caption().trimmed(), "\\<Orders - 1");
    // Closing must undo what the screen set up for itself: its F2 key and the sort globals.
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_FALSE(program().globals.exists("sab_scrnam"));
    data->findChild<kw::classes::cmd_base*>("cmdClose")->Click();
    EXPECT_FALSE(kw::rt::menus().popMenu()) << "the menu bar was given back";
    delete data;
}

// One combination of export format and model flag, with the order numbers that must stay open and
// the extension expected for the header file.
struct KindCase {
    int format;
    bool model;
    std::vector<std::string> leftOpen;
    std::string headerExtension;
};

class ExportKind : public OutboxListsTest, public ::testing::WithParamInterface<KindCase> {};

// Tagging all rows places every order of the chosen kind, so the orders left open are exactly
// those of the other kind. The list is then empty, and the screen closes itself without cmdClose.
TEST_P(ExportKind, FollowsFormatAndModelFlag)
{
    const KindCase& c = GetParam();
    hook.expect("xxe09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(line(f, "txtListKind"), c.model ? "Model Orders" : "Open Orders");
        kw::rt::clickButton(&f, "cmd_tag_all");
        ui_->expectBox(Yes);
        ui_->expectBox(Ok, "." + c.headerExtension);
        kw::rt::clickButton(&f, "cmdPlace");
        EXPECT_TRUE(f.isReleased()) << "the emptied list closes the screen";
    });
    kw::core::callProcedure("xxe09xxx", {Value::numeric(c.format, 0), Value::logical(c.model)});
    EXPECT_EQ(openOrders(), c.leftOpen);
    const std::vector<std::string> ext = outboxExtensions();
    // Looks for the extension anywhere in the list, as one export may write further files beside
    // the header.
    EXPECT_NE(std::find(ext.begin(), ext.end(), c.headerExtension), ext.end());
    EXPECT_FALSE(kw::rt::menus().popMenu()) << "a model screen gives back the menu bar it took";
}

// Format 1 gives 009 for ordinary and 309 for model orders; format 2 gives HDR for model orders.
INSTANTIATE_TEST_SUITE_P(OutboxLists, ExportKind,
                         ::testing::Values(KindCase{1, false, {"10003", "10004", "10005"}, "009"},
                                           KindCase{1, true, {"10001", "10002"}, "309"},
                                           KindCase{2, true, {"10001", "10002"}, "HDR"}));

TEST_F(OutboxListsTest, TheStoredSortColumnOrdersTheListAndNamesItInTheTitle)
{
    // Replaces the 1 from SetUp. It must be set before the screen opens, since the list is sorted
    // as it is built: column 4 descending puts 10002 above 10001.
    program().globals.setPublic("prfsab_e09", Value::numeric(4, 0));
    hook.expect("xxe09xxx", [&](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Place Orders In Outbox - Sorted by Order Number");
        EXPECT_EQ(rows(f, "lstXxo"), (QStringList{"BIRCH HOME                     10002",
                                                  "ALDER LINENS                   10001"}));
        kw::rt::clickButton(&f, "cmdClose");
    });
    kw::core::callProcedure("xxe09xxx", {Value::numeric(1, 0)});
}

// The three model orders stand as BIRCH, ALDER, ALDER, so a search for "alder" stops at row 2,
// then at row 3, and then finds nothing more.
TEST_F(OutboxListsTest, FindAgainWalksTheScreensOwnList)
{
    hook.expect("xxe09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(line(f, "txtNoo"), "3");
        auto* box = f.findChild<QLineEdit*>("txtQscan");
        box->setFocus();
        QTest::keyClicks(box, "alder");
        // Moving the focus out of the box is what starts the search for the typed text; the check
        // that follows would otherwise still see the row from before. The search also ignores
        // case, as the list holds ALDER.
        list(f, "lstXxo")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(kw::lists::globalWhole("xxo"), 2) << "BIRCH's model order stands first";
        // Another list made current meanwhile does not take the search over.
        kw::core::callProcedure("openarray", {Value::character(kw::core::vendorText("varr_e08"))});
        kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("CTRL+G"));
        EXPECT_EQ(kw::lists::globalWhole("xxo"), 3);
        // Row 3 was the last match, so the next search reports that with a box and gives up the
        // CTRL+G key.
        ui_->expectBox(Ok);
        kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("CTRL+G"));
        EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+G")) << "not found again";
        kw::rt::clickButton(&f, "cmdClose");
    });
    kw::core::callProcedure("xxe09xxx", {Value::numeric(1, 0), Value::logical(true)});
    EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+G"));
}

// Two rounds are needed to tell the cases apart: after the first customer is placed one row is
// left and the screen stays, after the second the list is empty and it closes.
TEST_F(OutboxListsTest, TagsCustomersAndClosesOnceNoneIsLeft)
{
    hook.expect("xxe08xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(f.property("exp_format").toInt(), 2) << "started without arguments";
        EXPECT_EQ(f.findChild<QLineEdit*>("txtQscan"), nullptr) << "no Find box";
        EXPECT_EQ(rows(f, "lstXxne"), (QStringList{"ALDER LINENS", "BIRCH HOME"}));
        click(f, "lstXxne", 1);
        ui_->expectBox(Yes);
        ui_->expectBox(Ok);
        kw::rt::clickButton(&f, "cmdPlace");
        // Stops here if the screen has already closed, since the second round clicks on the same
        // form.
        ASSERT_FALSE(f.isReleased());
        EXPECT_EQ(rows(f, "lstXxne"), QStringList{"BIRCH HOME"});
        click(f, "lstXxne", 1);
        ui_->expectBox(Yes);
        ui_->expectBox(Ok);
        kw::rt::clickButton(&f, "cmdPlace");
        EXPECT_TRUE(f.isReleased());
    });
    kw::core::callProcedure("xxe08xxx");
    EXPECT_FALSE(kw::rt::menus().popMenu()) << "the caller keeps the menu bar";
    EXPECT_FALSE(outboxFiles().empty());
    kw::rt::WorkArea& cst = areas().at(kw::core::kCustomerArea);
    // The two customers are records 1 and 2, the only ones SetUp added in its own right; both must
    // have lost their not-sent flag.
    for (uint32_t n = 1; n <= 2; ++n) {
        cst.go(n);
        EXPECT_FALSE(cst.value("N_NOTSENT").logical());
    }
}

} // namespace
} // namespace kw::test
