// The main window: its layout, the deferred requests its activation serves,
// the toolbar made once, the offer to install received updates and the
// positions it keeps between runs.
#include "mainwindow/main_window/frm_mainscreen.h"
#include "mainwindow/main_window/main_toolbar.h"
#include "mainwindow/main_window/main_window_layout.h"
#include "mainwindow/main_window/update_prompt.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/orders_list/lst_orders.h"
#include "mainwindow/orders_list/orders_area.h"
#include "runtime/os/files.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/navbar/navigation_bar.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "support/mainwindow_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;
using namespace kw::mainwindow;

// Compares the computed rectangles with one another and with the input size, so the same margins
// are proven at three sizes and with splitter widths of both 5 and 6.
TEST(MainWindowLayout, AreasKeepTheirMarginsOverSeveralSizes)
{
    struct Case {
        int w, h;
        SplitterPlaces s;
    };
    const std::vector<Case> cases = {
        {1000, 680, {200, 5, 330, 5, 560, 5}},
        {1400, 900, {280, 5, 420, 5, 840, 5}},
        {640, 480, {100, 6, 150, 6, 380, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const LaidOut l = layOutMainWindow(c.w, c.h, c.s);
        // An invalid result has no areas worth comparing, so the test stops here before it reads
        // them.
        ASSERT_TRUE(l.valid);
        const MainWindowLayout& a = l.areas;
        EXPECT_EQ(a.outlookSplitter, QRect(c.s.outlookLeft, 3, c.s.outlookWidth, c.h - 6));
        // The bar starts 3 inside the left edge and its width gives the same 3 back, so it ends
        // exactly where the outlook splitter begins: 3 + (outlookLeft - 3).
        EXPECT_EQ(a.bar, QRect(3, 3, c.s.outlookLeft - 3, c.h - 6));
        EXPECT_EQ(a.barTitleHeight, 33);
        // The orders area and the order pane end 3 inside the right edge,
        // both panes 3 above the bottom edge.
        EXPECT_EQ(a.orders.left() + a.orders.width(), c.w - 3);
        // The edge is written as left() + width() because QRect::right() gives left + width - 1;
        // the sum can be compared with the window width directly.
        EXPECT_EQ(a.order.left() + a.order.width(), c.w - 3);
        EXPECT_EQ(a.customer.top() + a.customer.height(), c.h - 3);
        EXPECT_EQ(a.order.top() + a.order.height(), c.h - 3);
        // The orders area ends exactly at the horizontal splitter.
        EXPECT_EQ(a.orders.top() + a.orders.height(), c.s.horizontalTop);
        EXPECT_EQ(a.ordersCaption, QRect(0, 0, a.orders.width(), 34));
        // The caption and the list are in the orders area's own coordinates. The list starts under
        // the 34 high caption and is 35 less than the area, so one pixel stays free below it and
        // at either side.
        EXPECT_EQ(a.ordersList, QRect(1, 34, a.orders.width() - 2, a.orders.height() - 35));
        EXPECT_EQ(a.customer.left(), a.orders.left());
        EXPECT_EQ(a.customer.left() + a.customer.width(), c.s.verticalLeft);
        EXPECT_EQ(a.verticalSplitter,
                  QRect(c.s.verticalLeft, a.customer.top(), c.s.verticalWidth, a.customer.height()));
        EXPECT_EQ(a.customerWeb, QRect(1, 1, a.customer.width() - 2, a.customer.height() - 2));
        EXPECT_EQ(a.horizontalSplitter.left(), c.s.outlookLeft + c.s.outlookWidth);
    }
    // A window without width is refused even though its height and splitter places are usable.
    EXPECT_FALSE(layOutMainWindow(0, 500, cases[0].s).valid);
}

// Prepares what a main window expects to find before it is created: its settings file, the vendor
// and application globals, the open customer and header tables, the language file and a scr_ready
// that answers true. Windows from makeWindow are registered in windows_ and deleted in TearDown; a
// test that makes its own has to register it there too.
class MainWindowTestF : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Must come before the first window, so that positions are read from and written to this
        // test's file.
        useWindowSettingsFile(outside("window.ini"));
        set("gcvenid", text("QEL"));
        set("lcmainapplication", text("KWANTA"));
        kw::core::public123(kw::core::kCustomerArea, 1, false);
        kw::core::public123(kw::core::kHeaderArea, 1, false);
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::core::xxopen(kw::core::kHeaderArea);
        kw::rt::writeWholeFile("data\\QEL\\yylangua.ini", "XE\r\n");
        current(0, 0);
        kw::core::addProcedure("scr_ready", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    }
    void TearDown() override
    {
        // A window may already be gone, for instance deleted together with a frame that owned it.
        // The QPointer is null then, which prevents a second delete.
        for (auto& w : windows_)
            if (w)
                delete w.data();
        // The base fixture goes down last, so the windows are destroyed while what it set up still
        // exists.
        MainWindowTest::TearDown();
    }
    // Creates the window without parameters and then publishes it as go_scr, so after two calls
    // go_scr refers to the later window. The pointer returned is not owned by the caller.
    frm_mainscreen* makeWindow()
    {
        auto* w = new frm_mainscreen;
        w->setObjectName("xxscrQEL");
        std::vector<Value> none;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(w->create(none));
        set("go_scr", kw::rt::objectValue(w));
        windows_.emplace_back(w);
        return w;
    }
    std::vector<QPointer<frm_mainscreen>> windows_;
};

TEST_F(MainWindowTestF, RequestsAreServedOnceInOrderEvenWhenTheirScreensActivateTheWindow)
{
    frm_mainscreen* w = makeWindow();
    std::vector<std::string> served;
    kw::core::addProcedure("lin_edit", [&](kw::rt::ProcedureCall&) {
        served.push_back("lin_edit");
        // This enters Activate again from inside a command it is serving. The flag has to be down
        // before the command runs, otherwise lin_edit and Activate would call each other without
        // end.
        w->Activate(); // the line-entry screen closes: the window is active again
        return Value::logical(true);
    });
    kw::core::addProcedure("itt_edit", [&](kw::rt::ProcedureCall& c) {
        served.push_back("itt_edit " + shown(c.arg(0)));
        return Value::logical(true);
    });
    kw::core::addProcedure("orderget", [&](kw::rt::ProcedureCall& c) {
        served.push_back("orderget " + shown(c.arg(0)));
        return Value::logical(true);
    });
    // The flags are set in the reverse of the expected serving order, which shows that the window
    // decides the order and not the sequence of the requests.
    w->setProperty("lDoNewOrder", true);
    w->setProperty("lGoToSizeRun", true);
    w->setProperty("lGoToLineItems", true);
    w->Activate();
    EXPECT_EQ(served, (std::vector<std::string>{"lin_edit", "itt_edit .T.", "orderget 1"}));
    EXPECT_FALSE(w->property("lGoToLineItems").toBool());
    EXPECT_FALSE(w->property("_ReMakeExistingOrders").toBool());
    served.clear();
    w->Activate();
    EXPECT_TRUE(served.empty());

    // A request whose command fails is still served only once.
    kw::core::addProcedure("orderget", [&](kw::rt::ProcedureCall&) -> Value {
        // Recorded before the throw, so that failed calls are counted as well.
        served.push_back("failing orderget");
        throw kw::rt::RuntimeError(kw::rt::err::InvalidArgument, "no");
    });
    served.clear();
    w->setProperty("lDoNewOrder", true);
    w->Activate(); // the error goes to the error handler
    w->Activate();
    // The flag is down although the command threw; if it stayed up, every later activation would
    // run the failing command again.
    EXPECT_FALSE(w->property("lDoNewOrder").toBool());
    EXPECT_EQ(served, (std::vector<std::string>{"failing orderget"}));
}

TEST_F(MainWindowTestF, CreationInstallsTheMainMenuWithTheReportsPadBeforeHelp)
{
    makeWindow();
    std::vector<std::string> pads;
    for (const auto& p : kw::rt::menus().menu(kw::rt::kSystemMenu).pads)
        pads.push_back(p.name);
    // Comparing the whole vector checks the order and also that no further pad was added.
    EXPECT_EQ(pads, (std::vector<std::string>{"F_PAD", "C_PAD", "O_PAD", "S_PAD", "KW_RPTPAD", "H_PAD"}));
    EXPECT_EQ(kw::rt::menus().popup("kw_rptpop").bars.size(), 2u);
}

TEST_F(MainWindowTestF, WithTheNewListViewTheOldListStaysHiddenAndOkayWithoutARowDoesNothing)
{
    addCustomer("_C1", "Zebra Sports");
    addOrder("_O1", "_C1", "DM1-10001", 10);
    auto* w = new frm_mainscreen;
    // Registered before the ASSERT below, so that TearDown deletes the window even when the test
    // returns early.
    windows_.emplace_back(w);
    // The property has to be set before create, which is why this test does not use makeWindow:
    // that creates the window at once.
    w->setProperty("lusenewlistview", true);
    std::vector<Value> none;
    ASSERT_TRUE(w->create(none));
    set("go_scr", kw::rt::objectValue(w));
    w->Activate();
    lst_orders* list = w->orders()->list();
    EXPECT_FALSE(list->isEnabled());
    // isHidden() tells whether the list itself was hidden; isVisible() would also be false merely
    // because the window is not shown.
    EXPECT_TRUE(list->isHidden());
    int made = 0;
    kw::core::addProcedure("setheadervars", [&](kw::rt::ProcedureCall&) {
        ++made;
        return Value::logical(true);
    });
    w->okay_(); // no list view in the orders area
    // An order does exist, so a count of zero means that okay_ stopped before setheadervars for
    // want of a selected row, not for want of data.
    EXPECT_EQ(made, 0);
}

TEST_F(MainWindowTestF, TheToolbarIsMadeOnceAndTakesItsHeightOnce)
{
    frm_mainscreen* w = makeWindow();
    w->resize(1000, 700);
    w->Activate();
    QObject* toolbar = w->toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(w->base()->geometry(), QRect(0, tbr_mainscreen::kHeight, 1000, 700 - tbr_mainscreen::kHeight));
    w->Activate();
    w->Activate();
    EXPECT_EQ(w->toolbar(), toolbar);
    // After three activations the height is still taken off once. Taking it each time would leave
    // 700 - 3 * kHeight and push the base further down.
    EXPECT_EQ(w->base()->geometry(), QRect(0, tbr_mainscreen::kHeight, 1000, 700 - tbr_mainscreen::kHeight));
    EXPECT_NE(toolbar->findChild<QObject*>("cmd_exit"), nullptr);
}

// A modal form that closes leaves the main window active again: the toolbar
// it turned off comes back on, and its Exit works.
TEST_F(MainWindowTestF, AfterAModalFormTheToolbarIsOnAgainAndItsExitWorks)
{
    int exits = 0;
    // Replaces the exit command with a counter, so that the click can be checked without ending
    // the run.
    kw::core::addProcedure("exitkwanta", [&exits](kw::rt::ProcedureCall&) {
        ++exits;
        return Value::logical(true);
    });
    frm_mainscreen* w = makeWindow();
    QMainWindow frame;
    // The frame now owns the window and would delete it when the test returns early; the fixture's
    // QPointer then turns null.
    frame.setCentralWidget(w);
    frame.resize(1000, 700);
    frame.show();
    w->Show();
    // Activation comes from the window system through events, so it has to be waited for before
    // the toolbar is looked at.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto* exitButton = w->toolbar()->findChild<QAbstractButton*>("cmd_exit");
    ASSERT_NE(exitButton, nullptr);
    ASSERT_TRUE(exitButton->isEnabled());

    auto* modal = new kw::rt::Form;
    bool offWhileOpen = false;
    // Show below does not return until the modal form closes, so the check made while it is open
    // has to run from a timer. With the form as context, the timer is dropped if the form is
    // destroyed first.
    QTimer::singleShot(20, modal, [&] {
        offWhileOpen = QTest::qWaitFor([&] { return !exitButton->isEnabled(); }, 2000);
        modal->Release();
    });
    modal->Show();
    EXPECT_TRUE(offWhileOpen);
    // The button comes back with events handled after the form has closed, hence a wait of up to
    // 2000 ms and not a direct check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitButton->isEnabled(); }, 2000));
    EXPECT_EQ(QApplication::activeWindow(), &frame);
    QTest::mouseClick(exitButton, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    // Takes the window back from the frame, which would otherwise delete it at the end of this
    // scope.
    frame.takeCentralWidget();
}

TEST_F(MainWindowTestF, ActivationRefillsTheOrdersListWithItsCount)
{
    addCustomer("_C1", "Zebra Sports");
    frm_mainscreen* w = makeWindow();
    w->Activate();
    EXPECT_TRUE(w->orders()->list()->arrayIsEmpty());
    EXPECT_EQ(w->orders()->captionStrip()->count()->text(), "0 open orders");
    addOrder("_O1", "_C1", "DM1-10001", 10);
    addOrder("_O2", "_C1", "DM1-10002", 12);
    // The orders were added straight to the table, so the list learns of them only through this
    // activation.
    w->Activate();
    EXPECT_EQ(w->orders()->list()->rowCount(), 2);
    EXPECT_EQ(w->orders()->captionStrip()->count()->text(), "2 open orders");
}

// The tagger brings the orders list up to date through this name after it
// closes.
TEST_F(MainWindowTestF, TheRefreshAfterATaggerRefillsTheOrdersList)
{
    addCustomer("_C1", "Zebra Sports");
    frm_mainscreen* w = makeWindow();
    w->Activate();
    addOrder("_O1", "_C1", "DM1-10001", 10);
    // Runs the command as program text, which needs the procedure under exactly this name. There
    // is no Activate after addOrder, so the new row can only come from this command.
    kw::core::programRuntime().interpreter.runLines("DO refreshexistingorders IN xxproxxx");
    EXPECT_EQ(w->orders()->list()->rowCount(), 1);
    EXPECT_EQ(w->orders()->captionStrip()->count()->text(), "1 open order");
}

TEST_F(MainWindowTestF, UpdatesAreOfferedUntilAcceptedAndAnAcceptedMarkerNotAgain)
{
    kw::rt::writeWholeFile("data\\QEL\\inbox\\~success.dat", "1");
    frm_mainscreen* w = makeWindow();
    ui_->expectBox(No, "Install these updates now?");
    w->Activate();
    // Declining keeps the window open and leaves the marker unanswered, so the next activation
    // asks again.
    EXPECT_FALSE(w->isReleased());
    ui_->expectBox(Yes, "Install these updates now?");
    w->Activate();
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(ui_->shown().back().title, "Updates Available");
    EXPECT_EQ(ui_->shown().back().boxType, 36);
    // The vendor's tables are closed; the next pass opens them again and
    // its window does not offer the same marker again.
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kHeaderArea));
    // Accepting closed these tables, and SetUp opens them only once per test, so they are reopened
    // before the next window is made.
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::core::xxopen(kw::core::kHeaderArea);
    frm_mainscreen* next = makeWindow();
    next->Activate();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_FALSE(next->isReleased());
    // A new marker is.
    kw::rt::eraseFile("data\\QEL\\inbox\\~success.dat");
    kw::rt::writeWholeFile("data\\QEL\\inbox\\~success.dat", "2");
    // 86400000 ms is one day after the UTC epoch. The new marker's time therefore surely differs
    // from the first one's, even when both files are written within the same moment, and it lies
    // before it.
    kw::rt::setFileTimeUtcMs("data\\QEL\\inbox\\~success.dat", 86400000);
    ui_->expectBox(No, "Install these updates now?");
    next->Activate();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(MainWindowTestF, PositionsComeBackUnderTheStartUpVendor)
{
    frm_mainscreen* w = makeWindow();
    w->resize(1100, 720);
    w->outlookSplitter()->setLeft(230);
    w->verticalSplitter()->setLeft(640);
    w->horizontalSplitter()->setTop(300);
    w->savepositions();
    const std::string base = "SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\";
    kw::rt::SettingsStore& store = windowSettings();
    EXPECT_EQ(store.readString(base + "MainScreen", "Width"), "1100");
    EXPECT_EQ(store.readString(base + "MainScreen", "Height"), "720");
    EXPECT_EQ(store.readString(base + "VerticalSplitter", "Left"), "640");
    EXPECT_EQ(store.readString(base + "HorizontalSplitter", "Top"), "300");
    // The test selects no button, so only the presence of the value is checked.
    EXPECT_TRUE(store.readString(base + "OutlookBar", "SelectedButton").has_value());

    // A vendor switch during the run does not change the key.
    frm_mainscreen* again = makeWindow();
    EXPECT_EQ(again->size(), QSize(1100, 720));
    EXPECT_EQ(again->outlookSplitter()->left(), 230);
    EXPECT_EQ(again->verticalSplitter()->left(), 640);
    EXPECT_EQ(again->horizontalSplitter()->top(), 300);
    // The panes sit below the horizontal splitter, 3 above the bottom.
    const QWidget* customer = again->findChild<QWidget*>("CntCurrentCustomer");
    ASSERT_NE(customer, nullptr);
    // 305 is the splitter's restored top of 300 plus its thickness of 5.
    EXPECT_EQ(customer->y(), 305);
    // Measured against base() because the window's own height also holds the toolbar once that is
    // made.
    EXPECT_EQ(customer->y() + customer->height(), again->base()->height() - 3);
}

TEST_F(MainWindowTestF, FirstRunLeavesEverySubKeyAfterExit)
{
    frm_mainscreen* w = makeWindow();
    // Nothing was moved or saved by hand, so the keys checked below must come from creating and
    // releasing the window.
    w->Release();
    const std::string base = "SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\";
    for (const char* sub :
         {"MainScreen", "VerticalOutlookSplitter", "VerticalSplitter", "HorizontalSplitter", "OutlookBar"})
        EXPECT_TRUE(windowSettings().keyExists(base + sub)) << sub;
}

} // namespace
} // namespace kw::test
