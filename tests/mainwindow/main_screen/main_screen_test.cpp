// The main-screen base: the buttons' enable rules, the caption with the
// current customer, and the Reports pad from the report table.
#include "mainwindow/main_screen/frm_main_screen.h"
#include "mainwindow/main_screen/main_screen_buttons.h"
#include "mainwindow/main_screen/report_menu.h"
#include "support/mainwindow_fixture.h"
#include "runtime/os/files.h"
#include "runtime/ui/menu_model.h"

#include <memory>

namespace kw::test {
namespace {

using kw::rt::answer::Ok;
using namespace kw::mainwindow;

// Checks the main screen's parts against the globals that hold the current customer and order.
// Buttons are made by name, recompute their enabled state on refresh and run procedures by name
// when clicked, while the caption is built from the customer's names. The tests for the Reports
// pad write rows into the report table, let add_report_menu build the menu from them, and then ask
// the menu about its bars while the current order changes.
class MainScreenTest : public MainWindowTest {};

TEST_F(MainScreenTest, ButtonsFollowTheCurrentCustomerAndOrderAtEveryRefresh)
{
    struct State {
        const char* name;
        double nrecno, orecno, lines;
        std::vector<std::string> enabled; // of the probes below
    };
    // The enabled buttons are collected in this order, so the lists in the states below must keep
    // it too.
    const std::vector<std::string> probes = {
        "cmd_cst_pick",       "cmd_cst_address", "cmd_ord_new",   "cmd_ord_header",   "cmd_ord_drop_ship",
        "cmd_ord_line_items", "cmd_ord_clone",   "cmd_ord_print", "cmd_ord_size_run", "cmd_exit"};
    // Each state adds to the one before: a customer opens the address and new order, an order
    // opens its header, drop ship and line entry. Clone, print and size run wait until the order
    // has lines.
    const std::vector<State> states = {
        {"nothing current", 0, 0, 0, {"cmd_cst_pick", "cmd_exit"}},
        {"a customer", 3, 0, 0, {"cmd_cst_pick", "cmd_cst_address", "cmd_ord_new", "cmd_exit"}},
        {"an order without lines",
         3,
         2,
         0,
         {"cmd_cst_pick", "cmd_cst_address", "cmd_ord_new", "cmd_ord_header", "cmd_ord_drop_ship", "cmd_ord_line_items",
          "cmd_exit"}},
        {"an order with lines", 3, 2, 4, probes},
    };
    // The buttons are children of this widget, which deletes them when it goes out of scope. The
    // plain pointers below need no cleanup.
    QWidget host;
    std::vector<cmd_main_screen*> buttons;
    for (const std::string& p : probes) {
        cmd_main_screen* b = makeMainScreenButton(p, &host);
        ASSERT_NE(b, nullptr) << p;
        buttons.push_back(b);
    }
    // An unknown name gives a null pointer, not a default button, so callers have to check the
    // result.
    EXPECT_EQ(makeMainScreenButton("cmd_no_such", &host), nullptr);
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        current(s.nrecno, s.orecno, s.lines);
        std::vector<std::string> on;
        for (cmd_main_screen* b : buttons) {
            // The same buttons pass through all the states, so a refresh must be able to change
            // what an earlier one decided.
            b->onRefresh();
            if (b->isEnabled())
                on.push_back(b->objectName().toStdString());
        }
        EXPECT_EQ(on, s.enabled);
    }
}

TEST_F(MainScreenTest, ButtonsRunTheirCommandsAndHooksByName)
{
    std::vector<std::string> calls;
    // The double notes its name and argument. It holds a reference to calls, so it may run only
    // while this test's vector exists.
    kw::core::addProcedure("orderget", [&](kw::rt::ProcedureCall& c) {
        calls.push_back("orderget " + shown(c.arg(0)));
        return Value::logical(true);
    });
    // This double sits in the vendor library instead of among the program's own procedures. The
    // click must find it there by its name alone.
    program().registry.addToLibrary(vendorLibrary(), "cst_edit", [&](kw::rt::ProcedureCall& c) {
        calls.push_back("cst_edit " + shown(c.arg(0)));
        return Value::logical(true);
    });
    QWidget host;
    // No focus code is set on this button, yet the routine receives 2, while the address button
    // has its code set explicitly.
    makeMainScreenButton("cmd_ord_pick", &host)->Click();
    cmd_main_screen* address = makeMainScreenButton("cmd_cst_address", &host);
    address->setSet_focus_code(2);
    address->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"orderget 2", "cst_edit 2"}));

    // A part not built yet is a gap told once; the screen goes on (the
    // routine is taken away: line entry itself is built).
    program().registry.remove("lin_edit");
    // One box is expected for two clicks. The second click comes from a newly made button, so the
    // note that the gap was already told cannot live in the button itself.
    ui_->expectBox(Ok, "lin_edit is not available");
    makeMainScreenButton("cmd_ord_line_items", &host)->Click();
    makeMainScreenButton("cmd_ord_line_items", &host)->Click();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(MainScreenTest, CaptionNamesTheActiveCustomer)
{
    struct Case {
        double nrecno;
        const char* name;
        const char* shipTo;
        const char* caption;
    };
    // Without a current customer the names are ignored, even if they are still filled from
    // earlier. Trailing blanks are cut, and an empty name takes its " - " with it, so "Acme East"
    // alone follows the title directly.
    const std::vector<Case> cases = {
        {0, "Acme", "Acme East", "Main Screen"},
        {4, "Acme  ", "", "Main Screen - Acme"},
        {4, "Acme", "Acme East ", "Main Screen - Acme - Acme East"},
        {4, "", "Acme East", "Main Screen - Acme East"},
        {4, "", "", "Main Screen"},
    };
    for (const Case& c : cases) {
        set("nrecno", number(c.nrecno));
        set("anxname", text(c.name));
        set("ansname", text(c.shipTo));
        EXPECT_EQ(frm_main_screen::mainCaption(), c.caption);
    }
}

// Prepares the report table for the menu tests. The helpers close the table again when done, so
// add_report_menu meets it closed and has to open it itself.
class ReportMenuTest : public MainWindowTest {
protected:
    // rpt_skip4 holds a condition as text: the entry is disabled while it is true, and an empty
    // one never disables. The description becomes the bar's message.
    void addReport(const std::string& layout, const std::string& prompt, const std::string& skip)
    {
        appendRow(kw::core::kReportsArea, {{"rpt_frx", text(layout)},
                                           {"rpt_mnutxt", text(prompt)},
                                           {"rpt_descrp", text("about " + prompt)},
                                           {"rpt_skip4", text(skip)}});
        kw::rt::workAreas().close(kw::core::kReportsArea);
    }
    // Removes the rows but keeps the table file, which makes an empty table a different case from
    // a missing one.
    void emptyReportTable()
    {
        kw::core::xxopen(kw::core::kReportsArea);
        kw::rt::workAreas().at(kw::core::kReportsArea).zap();
        kw::rt::workAreas().close(kw::core::kReportsArea);
    }
    // The names come in menu order, which is what shows where a new pad was put.
    static std::vector<std::string> padNames()
    {
        std::vector<std::string> out;
        for (const auto& p : kw::rt::menus().menu(kw::rt::kSystemMenu).pads)
            out.push_back(p.name);
        return out;
    }
};

TEST_F(ReportMenuTest, PadGoesBeforeHelpWithOneEntryPerRow)
{
    // Any rows already in the table would add bars of their own and shift the numbers used below.
    emptyReportTable();
    addReport("xxrptord", "\\<Current Order", "m.orecno = 0");
    addReport("nosuchlayout", "\\<Missing", "");
    addReport("xxrptcst", "Bad \\<Condition", "m.nosuchvalue = 1");
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "f_pad", "\\<File");
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "h_pad", "\\<Help");
    // Building the menu opens a table, which can change the selected work area. The selection must
    // be put back and the table closed, or the caller's later table access would go to the wrong
    // area.
    const int selected = kw::rt::workAreas().selected();
    add_report_menu();
    EXPECT_EQ(kw::rt::workAreas().selected(), selected);
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kReportsArea));
    const auto pads = padNames();
    // The pads and bars are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(pads.size(), 3u);
    // Pad names are stored in the registry's form of a name, which is why "h_pad" comes back as
    // "H_PAD" below.
    EXPECT_EQ(pads[1], kw::rt::ProcedureRegistry::key(kReportsPad));
    EXPECT_EQ(pads[2], "H_PAD");
    const auto& pad = kw::rt::menus().menu(kw::rt::kSystemMenu).pads[1];
    EXPECT_EQ(pad.prompt, "\\<Reports");
    EXPECT_EQ(pad.options.key, "ALT+R");
    EXPECT_EQ(pad.options.message, "Select and run reports");
    const auto& bars = kw::rt::menus().popup(kReportsPopup).bars;
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].options.message, "about \\<Current Order");

    // Disabled while no order is current, enabled once one is.
    current(0, 0);
    // The menu was built before the order changed, so the condition "m.orecno = 0" has to be
    // evaluated when the bar is asked about, not once at building.
    EXPECT_FALSE(kw::rt::menus().isBarEnabled(kReportsPopup, 1));
    current(1, 1);
    EXPECT_TRUE(kw::rt::menus().isBarEnabled(kReportsPopup, 1));
    // A missing layout is never disabled and only says so.
    EXPECT_TRUE(kw::rt::menus().isBarEnabled(kReportsPopup, 2));
    kw::rt::menus().chooseBar(kReportsPopup, 2);
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, "The report file data\\QEL\\nosuchlayout does not exist");
    // A condition that cannot be evaluated keeps its entry off, told once.
    ui_->expectBox(Ok, "NOSUCHVALUE");
    EXPECT_FALSE(kw::rt::menus().isBarEnabled(kReportsPopup, 3));
    // The second question gives the same answer without another box, since just one was announced.
    // A menu asks about its bars again and again, and a message each time would make it unusable.
    EXPECT_FALSE(kw::rt::menus().isBarEnabled(kReportsPopup, 3));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(ReportMenuTest, NoTableOrAnEmptyOneMakesNoPad)
{
    emptyReportTable();
    add_report_menu();
    // This test defines no pads of its own, so one found here could come only from
    // add_report_menu.
    EXPECT_TRUE(padNames().empty());
    // The table was closed by emptyReportTable, so the file can be deleted. The second call then
    // takes the path for a missing table, which must end quietly as well.
    kw::rt::eraseFile("data\\QEL\\xxreport.dbf");
    add_report_menu();
    EXPECT_TRUE(padNames().empty());
}

} // namespace
} // namespace kw::test
