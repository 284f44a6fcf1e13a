// The report grid form: a shell that hands every report step to the report
// program xxrptpro (a test double here, as that program lies outside) and
// Save to the edition's xxRSV<v_id>; what it does itself on focus and on
// closing; and the clear "not available" when those programs are missing.
#include "classes/base_controls/grd_base.h"
#include "management/report_form/frm_report.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QPushButton>

namespace kw::test {
namespace {

using kw::rt::Value;

// Objects are noted by a fixed word, because their identity cannot be written into an expected
// string.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : (v.isObject() ? "<object>" : "?"); }

// Opens the form through the program's form runner with a test hook in place. The report program's
// double and the test step both run inside open(), and the notes they leave in calls are compared
// afterwards.
class ReportForm : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // Starts with safety on, so that init switching it off and closing switching it on again
        // can be told apart.
        kw::rt::settings().safety = true;
    }
    void TearDown() override
    {
        // Fails the test when an announced form step did not run.
        EXPECT_TRUE(hook.verify());
        // The hook is a member of this fixture, so the program must let go of the pointer before
        // the fixture is destroyed.
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }

    // The report program as far as the form relies on it: init fills the
    // properties, opens the display cursor, builds two columns, shows Save
    // and makes the two public values; every procedure notes its call.
    void addReportProgram(bool withMenu)
    {
        kw::rt::ProcedureRegistry& r = program().registry;
        // The flag is captured by value because the procedure runs long after addReportProgram has
        // returned.
        r.addToLibrary("xxrptpro", "init", [this, withMenu](kw::rt::ProcedureCall& c) {
            std::string call = "init";
            for (int i = 0; i < c.passed(); ++i)
                call += " " + textOf(c.arg(i));
            calls.push_back(call);
            QObject* form = kw::rt::toQObject(c.arg(0));
            EXPECT_NE(form, nullptr);
            // Changes the setting and leaves the value to go back to in cSetSafety; the form
            // restores it on closing.
            kw::rt::settings().safety = false;
            form->setProperty("cSetSafety", "ON");
            form->setProperty("creportid", QString::fromStdString(c.arg(1).text()));
            form->setProperty("cdisplayalias", "rptcur");
            if (withMenu) {
                // Pushes the menu and names its program in loadmenu. Without these lines the form
                // has no menu program to run on focus, as in the second test.
                kw::rt::menus().pushMenu();
                form->setProperty("loadmenu", "XErptmnu");
            }
            // SELECT 0 picks an unused work area, so no open table is displaced. GO TOP is needed
            // because the inserts leave the pointer on the last row.
            run("SELECT 0\r\nCREATE CURSOR rptcur (item C(10), qty N(3))\r\n"
                "INSERT INTO rptcur VALUES ('Cap', 3)\r\nINSERT INTO rptcur VALUES ('Visor', 5)\r\n"
                "INSERT INTO rptcur VALUES ('Scarf', 7)\r\nGO TOP\r\n");
            auto* grid = form->findChild<kw::classes::grd_base*>("Grid1");
            grid->setRecordSource("rptcur");
            grid->addColumn("item", "Item");
            grid->addColumn("qty", "Qty");
            form->findChild<QWidget*>("cmd_src_save")->setVisible(true);
            // Both values are made here and must be gone after closing.
            program().globals.setPublic("gcsearchstring", Value::character(""));
            program().globals.setPublic("otoolbar", Value::logical(false));
            return Value::logical(true);
        });
        // One lambda serves the four names; each copy holds its own pointer to a string literal,
        // which stays valid after the loop.
        for (const char* name : {"setgridup", "resizescreen", "gridsave", "sortgrid"})
            r.addToLibrary("xxrptpro", name, [this, name](kw::rt::ProcedureCall& c) {
                // The note is the name followed by the arguments, with numbers cut to whole ones:
                // sortgrid with the form, 2 and the grid reads "sortgrid <object> 2 <object>".
                std::string call = name;
                for (int i = 0; i < c.passed(); ++i)
                    call += " " + (c.arg(i).isNumber() ? std::to_string(static_cast<int>(c.arg(i).number()))
                                                       : textOf(c.arg(i)));
                calls.push_back(call);
                return Value::logical(true);
            });
        r.addMenu("XErptmnu", [this](kw::rt::ProcedureCall&) {
            calls.push_back("menu");
            return Value::logical(true);
        });
    }

    void open(kw::rt::FormTestHook::Step step)
    {
        // The step is announced before the form is opened, since it runs while doForm is still at
        // work. When open() returns, the form has been used and closed.
        hook.expect("xxrptxxx", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = {Value::character("R01"), Value::character("Open Orders"), Value::character("rptmenu"),
                  Value::character("Reporting..."), Value::character("tbr")};
        program().forms.doForm("xxrptxxx", std::move(o));
    }

    std::vector<std::string> calls;
    // Complaints of the hook become failures of the running test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(ReportForm, HandsEveryStepToTheReportProgramAndTidiesUpOnClose)
{
    addReportProgram(true);
    std::vector<std::string> saved;
    program().registry.addProgram("xxRSVQEL", [&saved](kw::rt::ProcedureCall& c) {
        saved = {c.arg(0).text(), c.arg(1).text()};
        return Value::logical(true);
    });
    // Both values start away from 1, so the 1 that Save puts into them shows as a change.
    program().globals.setPublic("oc", Value::numeric(2, 0));
    program().globals.setPublic("src", Value::numeric(3, 0));
    open([&](kw::rt::Form& f) {
        auto& form = static_cast<kw::management::frm_report&>(f);
        EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
        // The menu program ran once, however often the form gets the focus.
        QApplication::setActiveWindow(&form);
        // Focus changes arrive as events and have to be processed before the menu call can be
        // noted.
        QApplication::processEvents();
        form.setgridup();
        form.resizescreen();
        form.sortgrid(2, form.grid());
        form.gridsave();

        kw::classes::grd_base* grid = form.grid();
        // The cursor has three rows and two columns, so this is the quantity of Scarf, the last
        // cell. Row and record number agree because the grid shows the cursor unsorted from its
        // top.
        grid->ActivateCell(3, 2);
        EXPECT_EQ(grid->property("nCurrentRecord").toInt(), 3);
        EXPECT_EQ(grid->property("nActiveRow").toInt(), 3);
        EXPECT_EQ(grid->property("nActiveColumn").toInt(), 2);

        auto* save = form.findChild<QPushButton*>("cmd_src_save");
        ASSERT_FALSE(save->isHidden()) << "the report program showed Save";
        // Save sets both values to 1 and calls the edition's program with the report id and the
        // display alias, the two properties init filled in.
        kw::rt::clickButton(&form, "cmd_src_save");
        EXPECT_EQ(program().globals.get("src").number(), 1);
        EXPECT_EQ(program().globals.get("oc").number(), 1);
        EXPECT_EQ(saved, (std::vector<std::string>{"R01", "rptcur"}));

        // A value that differs from what Save wrote, so a change made by Close would be seen.
        program().globals.assign("oc", Value::numeric(7, 0));
        kw::rt::clickButton(&form, "cmd_Close");
        EXPECT_TRUE(form.isReleased());
    });
    // The form puts itself first in each call and adds the caller's arguments after it. The order
    // also shows that the menu ran after init and before the first grid step.
    EXPECT_EQ(calls, (std::vector<std::string>{"init <object> R01 Open Orders rptmenu Reporting... tbr", "menu",
                                               "setgridup <object>", "resizescreen <object>",
                                               "sortgrid <object> 2 <object>", "gridsave <object>"}));
    EXPECT_EQ(program().globals.get("oc").number(), 7) << "Close leaves m.oc as it was";
    EXPECT_TRUE(kw::rt::settings().safety);
    // Area 0 means that no open table has this alias: closing the form closed the display cursor.
    EXPECT_EQ(kw::rt::workAreas().areaOf("rptcur"), 0);
    EXPECT_FALSE(program().globals.exists("gcsearchstring"));
    EXPECT_FALSE(program().globals.exists("otoolbar"));
}

TEST_F(ReportForm, WithoutTheOutsideProgramsTheCallsAreNotAvailable)
{
    // No report program: the form cannot open.
    try {
        // No step is announced, because the error comes out of doForm before the form is up.
        kw::rt::DoFormOptions o;
        o.args = {Value::character("R01")};
        program().forms.doForm("xxrptxxx", std::move(o));
        ADD_FAILURE() << "opened without xxrptpro";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::NotAvailable);
        EXPECT_NE(std::string(e.what()).find("xxrptpro"), std::string::npos) << e.what();
    }

    // A report program but no save program of the edition.
    addReportProgram(false);
    open([&](kw::rt::Form& f) {
        auto& form = static_cast<kw::management::frm_report&>(f);
        std::vector<int> errors;
        // An error raised in a button click goes to this handler and not to the caller of
        // clickButton. Rethrowing the pointer gives access to its number.
        kw::rt::setUiErrorHandler([&errors](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const kw::rt::RuntimeError& x) {
                errors.push_back(x.number());
            }
        });
        kw::rt::clickButton(&form, "cmd_src_save");
        // The handler refers to the local errors list and must be taken out before the step ends.
        kw::rt::setUiErrorHandler({});
        EXPECT_EQ(errors, std::vector<int>{kw::rt::err::NotAvailable});
        // The form is still usable after the failed Save and closes in the normal way, which
        // restores the safety setting checked below.
        kw::rt::clickButton(&form, "cmd_Close");
    });
    EXPECT_TRUE(kw::rt::settings().safety);
}

} // namespace
} // namespace kw::test
