// The QEL customization form over one working row: the enable keys asked
// of the edition's function (a sent order leaves Cancel only), a text line
// kept in its case without outer blanks, Cancel after the program's step,
// and the arrow keys left for the size-run cell on close.
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/customization_form/frm_embqel.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the customization form over a one-row table whose programs are lambdas, so a test controls
// each enable answer and can see which program ran. SetUp makes the table and registers the
// lambdas; a test then sets o_notsent and, if needed, the enabled set before it calls open(). The
// step given to open() works on the form while it is up and ends by clicking Cancel. What the form
// left behind, in the row, the globals, the ran log and the keyboard queue, is checked after
// open() returns.
class Customization : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        const std::string path = home_ + "/embitt.dbf";
        // The area is closed first so that the one-row table can take over its number under the
        // alias itt.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path,
                  {field("EMB_TP1", 'N', 6), field("EMB1_KB1", 'C', 30), field("EMB1_KB2", 'C', 30),
                   field("EMB1_KB3", 'C', 30), field("EMB_PC1", 'C', 4), field("EMB_CD1", 'C', 4)},
                  {{Value::numeric(0, 0), text(""), text(""), text(""), text(""), text("")}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
        // The two pick lists, one row each.
        p.registry.add("openarray", [](kw::rt::ProcedureCall& c) {
            // The first argument tells the two lists apart; a code other than this one falls to
            // the xxcoldir names.
            const bool place = c.arg(0).text() == "_3DY0MNSQ3";
            // These are names passed as text, not values: for the first list xx holds m.xxpl and
            // nv holds m.nopl, the variables that makearray below creates without the m. prefix.
            kw::core::setPublic("arr", text(place ? "xxplace" : "xxcoldir"));
            kw::core::setPublic("xx", text(place ? "m.xxpl" : "m.xxcd"));
            kw::core::setPublic("nv", text(place ? "m.nopl" : "m.nocd"));
            return Value::logical(true);
        });
        p.registry.add("makearray", [](kw::rt::ProcedureCall& c) {
            const bool place = c.arg(0).text() == "_3DY0MNSQ3";
            const std::string name = place ? "xxplace" : "xxcoldir";
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            g.dimension(name, 1, 3, kw::rt::VarScope::Public);
            g.setElement(name, 1, 1, text("Left chest"));
            g.setElement(name, 1, 2, text("LC"));
            g.setElement(name, 1, 3, text("Left chest"));
            // The 1 agrees with the single row dimensioned above and must change with it if rows
            // are added.
            g.setPublic(place ? "nopl" : "nocd", Value::numeric(1, 0));
            g.setPublic(place ? "xxpl" : "xxcd", Value::numeric(0, 0));
            return Value::logical(true);
        });
        for (const char* entry : {"FormInit", "ChooseTape", "FormSave"})
            p.registry.addToLibrary("xxEsvQel", entry, [this, entry](kw::rt::ProcedureCall& c) {
                // A character first argument is added after a blank, so FormSave called with
                // CANCEL is logged as "FormSave CANCEL"; an argument of another type leaves the
                // bare name.
                ran.push_back(std::string(entry) + (c.arg(0).isCharacter() ? " " + c.arg(0).text() : ""));
                return Value::logical(true);
            });
        // The key is the second argument and is looked up at the time of the call, so a test may
        // replace the set up to the moment the form asks. A key that is not in the set is refused.
        p.registry.add("xxEsrQel", [this](kw::rt::ProcedureCall& c) {
            return Value::logical(enabled.count(c.arg(1).text()) > 0);
        });
        p.forms.setTestHook(&hook);
        kw::rt::keyboard().clearTypeahead();
    }
    void TearDown() override
    {
        // The hook is checked before it is detached; it must be detached because the runtime was
        // given the address of a member that dies with the fixture.
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        // The key queue is shared by the whole process, so keys left by one test would upset the
        // count of pending keys in another.
        kw::rt::keyboard().clearTypeahead();
        DemoProgramTest::TearDown();
    }
    // The step is queued before doForm, as it has to be known when the form comes up. It is
    // expected under frm_embqel although the form is started as xxembqel.
    void open(kw::rt::FormTestHook::Step step)
    {
        hook.expect("frm_embqel", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = {Value::numeric(2, 0)};
        kw::core::programRuntime().forms.doForm("xxembqel", std::move(o));
    }
    // An unknown name gives null and the callers use the pointer unchecked, so names must match
    // the form's object names, case included.
    static QWidget* control(kw::rt::Form& f, const char* name) { return f.findChild<QWidget*>(name); }

    std::set<std::string> enabled = {"ALL",  "GENERICBUTTON", "CUSTOMER", "PREVIOUS", "SAVE", "REFRESH",
                                     "CANCEL", "KB1",         "KB2",      "KB3",      "PLACEMENT", "COLORDIR"};
    // Kept in order of the calls: front() is the first program that ran and back() the latest.
    std::vector<std::string> ran;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(Customization, ASentOrderLeavesOnlyCancel)
{
    kw::core::setPublic("o_notsent", Value::logical(false));
    // The xxEsrQel lambda does not read o_notsent, so the sent order's answers have to be given
    // here as well.
    enabled = {"CANCEL"};
    open([](kw::rt::Form& f) {
        for (const char* name : {"CmdAll", "CmdNew", "cmdCustomer", "cmdPrevTapes", "txtKeyboard1", "txtKeyboard3",
                                 "cnt_Placement", "cnt_ColorDir", "Cmd_Save", "Cmd_Refresh"})
            EXPECT_FALSE(control(f, name)->isEnabled()) << name;
        EXPECT_TRUE(control(f, "Cmd_Cancel")->isEnabled());
        f.findChild<kw::classes::cmd_base*>("Cmd_Cancel")->Click();
    });
    // The bare name shows that FormInit ran before the other logged programs and got no character
    // argument.
    EXPECT_EQ(ran.front(), "FormInit");
}

TEST_F(Customization, TextLinesKeepTheirCaseAndCancelClosesAfterTheProgram)
{
    kw::core::setPublic("o_notsent", Value::logical(true));
    open([this](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Customization Specifications");
        EXPECT_TRUE(control(f, "txtKeyboard1")->isEnabled());
        EXPECT_TRUE(kw::core::programRuntime().globals.exists("gcMyTapeTxnumber"));
        auto* line = f.findChild<kw::classes::txt_base*>("txtKeyboard1");
        line->clear();
        QTest::keyClicks(line, "  Go Team 42  ");
        // Called directly because nothing so far has moved the focus off the line.
        line->onValid();
        kw::core::setPublic("oc", Value::numeric(2, 0));
        f.findChild<kw::classes::cmd_base*>("CmdNew")->Click();
        EXPECT_EQ(ran.back(), "ChooseTape");
        f.findChild<kw::classes::cmd_base*>("Cmd_Cancel")->Click();
    });
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    itt.go(1);
    // Only the padding on the right of the 30-wide field is cut here, so a leading blank kept by
    // the form would still show and fail the comparison.
    EXPECT_EQ(kw::rt::trimmedRight(itt.value("EMB1_KB1").text()), "Go Team 42");
    EXPECT_EQ(ran.back(), "FormSave CANCEL");
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
    // The same global was there while the form was up, so closing is what removed it.
    EXPECT_FALSE(kw::core::programRuntime().globals.exists("gcMyTapeTxnumber"));
    // An ASSERT, because the next two lines dereference what takeNext() gives and need both keys
    // to be there.
    ASSERT_EQ(kw::rt::keyboard().pending(), 2u) << "Up and Down for the grid cell";
    EXPECT_EQ(kw::rt::keyboard().takeNext()->label, "UPARROW");
    EXPECT_EQ(kw::rt::keyboard().takeNext()->label, "DNARROW");
}

} // namespace
} // namespace kw::test
