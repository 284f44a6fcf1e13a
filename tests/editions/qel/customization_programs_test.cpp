// The QEL customization form with its own programs: the enable answers on
// an open and a sent order, Cancel putting the working row back as it was,
// Save keeping the typed text and closing, Refresh keeping the form open,
// and the tape choice not available.
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/customization_form/frm_embqel.h"
#include "editions/qel/programs/customization_programs.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the customization form with the edition's own programs answering, so enabling, saving and
// restoring are tested for real; just the two pick-list programs are replaced by lambdas. SetUp
// leaves one filled row current and the order unsent. A test passes a step to open(), works in it
// through type() and button(), and closes the form from inside the step. stored() reads the row
// back, during the step or after it, to show what was written, kept or put back.
class CustomizationPrograms : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        const std::string path = home_ + "/embitt.dbf";
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        // The row starts with text and codes in it, so that a row put back by Cancel can be told
        // from one that was merely emptied.
        makeTable(path,
                  {field("EMB_TP1", 'N', 6), field("EMB1_KB1", 'C', 30), field("EMB1_KB2", 'C', 30),
                   field("EMB1_KB3", 'C', 30), field("EMB_PC1", 'C', 4), field("EMB_CD1", 'C', 4)},
                  {{Value::numeric(17, 0), text("Old Text"), text(""), text(""), text("LC"), text("UP")}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
        // The row is made current before a form opens; stored() later returns to this same record.
        kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(1);
        // The two pick lists, one row each.
        p.registry.add("openarray", [](kw::rt::ProcedureCall& c) {
            // The argument picks the variable names handed over as text, such as m.xxpl and
            // m.nopl; makearray tests the same code, so the two must stay in step.
            const bool place = c.arg(0).text() == "_3DY0MNSQ3";
            kw::core::setPublic("arr", text(place ? "xxplace" : "xxcoldir"));
            kw::core::setPublic("xx", text(place ? "m.xxpl" : "m.xxcd"));
            kw::core::setPublic("nv", text(place ? "m.nopl" : "m.nocd"));
            return Value::logical(true);
        });
        p.registry.add("makearray", [](kw::rt::ProcedureCall& c) {
            const bool place = c.arg(0).text() == "_3DY0MNSQ3";
            const std::string name = place ? "xxplace" : "xxcoldir";
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // Both arrays get the same single row. Its second element, LC, is also the row's
            // EMB_PC1 value, while the UP in EMB_CD1 occurs in neither array.
            g.dimension(name, 1, 3, kw::rt::VarScope::Public);
            g.setElement(name, 1, 1, text("Left chest"));
            g.setElement(name, 1, 2, text("LC"));
            g.setElement(name, 1, 3, text("Left chest"));
            g.setPublic(place ? "nopl" : "nocd", Value::numeric(1, 0));
            g.setPublic(place ? "xxpl" : "xxcd", Value::numeric(0, 0));
            return Value::logical(true);
        });
        // The order is unsent unless a test sets this to false before it opens the form.
        kw::core::setPublic("o_notsent", Value::logical(true));
        p.forms.setTestHook(&hook);
        kw::rt::keyboard().clearTypeahead();
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        // The runtime holds the address of a fixture member, so it has to let go of it before the
        // fixture is destroyed.
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::keyboard().clearTypeahead();
        DemoProgramTest::TearDown();
    }
    // The expectation goes in before the form starts, and the step must close the form itself,
    // because the checks after this call read the final state.
    void open(kw::rt::FormTestHook::Step step)
    {
        hook.expect("frm_embqel", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = {Value::numeric(1, 0)};
        kw::core::programRuntime().forms.doForm("xxembqel", std::move(o));
    }
    // Replaces the whole content of the first text line. The closing onValid() matters: after it
    // the callers expect to find the text in the row.
    static void type(kw::rt::Form& f, const char* text)
    {
        auto* line = f.findChild<kw::classes::txt_base*>("txtKeyboard1");
        line->setFocus();
        line->clear();
        QTest::keyClicks(line, text);
        line->onValid();
    }
    static kw::classes::cmd_base* button(kw::rt::Form& f, const char* name)
    {
        return f.findChild<kw::classes::cmd_base*>(name);
    }
    // Moves the work area to record 1 as a side effect, which does not disturb the form because
    // the table has one row. Padding on the right is cut, leading blanks are kept.
    static std::string stored(const char* field)
    {
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        itt.go(1);
        return kw::rt::trimmedRight(itt.value(field).text());
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(CustomizationPrograms, EnableAnswersOnAnOpenAndASentOrder)
{
    // CANCEL is the one key here granted on a sent order, and an unknown key is refused on both
    // kinds of order.
    const struct {
        const char* key;
        bool open;
        bool sent;
    } cases[] = {{"ALL", true, false},    {"GENERICBUTTON", true, false}, {"SAVE", true, false},
                 {"REFRESH", true, false}, {"KB3", true, false},          {"COLORDIR", true, false},
                 {"CANCEL", true, true},   {"NOSUCHKEY", false, false}};
    for (const auto& c : cases) {
        // The answer follows the global at the time of the call, so it is set again before each
        // question; no form is needed.
        kw::core::setPublic("o_notsent", Value::logical(true));
        EXPECT_EQ(kw::editions::qel::customizationEnabled(c.key), c.open) << c.key;
        kw::core::setPublic("o_notsent", Value::logical(false));
        EXPECT_EQ(kw::editions::qel::customizationEnabled(c.key), c.sent) << c.key;
    }
}

TEST_F(CustomizationPrograms, CancelPutsTheRowBack)
{
    open([](kw::rt::Form& f) {
        EXPECT_TRUE(button(f, "Cmd_Save")->isEnabled());
        type(f, "New Text 42");
        // The text is in the row before a button is pressed, so Cancel has to restore the old
        // content and cannot just drop the new one.
        EXPECT_EQ(stored("EMB1_KB1"), "New Text 42") << "the form writes the row as it goes";
        button(f, "Cmd_Cancel")->Click();
    });
    EXPECT_EQ(stored("EMB1_KB1"), "Old Text");
    // The test does not touch this field; it is checked because putting the row back must not lose
    // the other columns.
    EXPECT_EQ(stored("EMB_PC1"), "LC");
    // src tells the caller how the form was left: 3 after Cancel here, 2 after Refresh and 1 after
    // Save in the next test.
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
}

TEST_F(CustomizationPrograms, RefreshStaysOpenAndSaveKeepsTheTextAndCloses)
{
    open([](kw::rt::Form& f) {
        type(f, "Go Team");
        button(f, "Cmd_Refresh")->Click();
        EXPECT_FALSE(f.isReleased());
        EXPECT_EQ(kw::core::globalValue("src").number(), 2);
        button(f, "Cmd_Save")->Click();
        // The form object can still be asked inside the step, although Save has already released
        // it.
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(stored("EMB1_KB1"), "Go Team");
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
}

TEST_F(CustomizationPrograms, ASentOrderLeavesOnlyCancelAndTheTapeListsAreNotAvailable)
{
    // Set before open() so that the form finds the order sent when it asks for its enable answers.
    kw::core::setPublic("o_notsent", Value::logical(false));
    open([](kw::rt::Form& f) {
        for (const char* name : {"CmdAll", "txtKeyboard1", "cnt_Placement", "Cmd_Save", "Cmd_Refresh"})
            EXPECT_FALSE(f.findChild<QWidget*>(name)->isEnabled()) << name;
        EXPECT_TRUE(button(f, "Cmd_Cancel")->isEnabled());
        // choosetape() belongs to the concrete class, so the general form reference is cast and
        // checked first.
        auto* form = qobject_cast<kw::editions::qel::frm_embqel*>(&f);
        ASSERT_NE(form, nullptr);
        // The call has to throw. Catching the error here lets the step go on to Cancel, which must
        // still work after the refusal.
        try {
            form->choosetape(QStringLiteral("ALL"));
            ADD_FAILURE() << "a tape was chosen";
        } catch (const kw::rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), kw::rt::err::NotAvailable);
        }
        button(f, "Cmd_Cancel")->Click();
    });
}

} // namespace
} // namespace kw::test
