// The size form over a demo order line, opened as an edition's form
// ("xxSiz" + v_id) through the form runner's test hook: the cells made
// from the scale, typed quantities with their totals, and the three
// buttons in both modes with the edition's size check answering yes or no.
#include "orders/size_form/frm_siz.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "classes/base_controls/txt_base.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"

#include <QLabel>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Fixture for the size form over one working line on a twelve-size scale. The registered form and
// size check carry the edition's names, and the tests steer the check through accept and count its
// calls in checks.
class SizeForm : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        kw::core::ProgramRuntime& program = kw::core::programRuntime();
        program.forms.setTestHook(&hook);
        program.forms.registerForm("xxSizQEL", [] { return new kw::orders::frm_siz; });
        // The answer is read from the member at the time of the call, so a test can change it
        // between two openings without registering the program again.
        kw::core::addProgram("xxVszQEL", [this](kw::rt::ProcedureCall&) {
            ++checks;
            return Value::logical(accept);
        });
        // The three cells hold 1, 2 and 3. The units of 6 and the amount of 60 at a price of 10
        // are set by hand below so that the line is consistent before the form opens.
        row = item(kWorking, "S12", 1, "SH1", {" 1", " 2", " 3"});
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        itt.replace("znames", text("Shoes"));
        itt.replace("uprice", Value::numeric(10, 2));
        itt.replace("nztu", num(6));
        itt.replace("nztp", Value::numeric(60, 2));
        itt.flush();
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        WorkingLinesTest::TearDown();
    }
    // Makes the fixture's line current again on every call, as the form may have moved the
    // pointer. The result is the shared work area and not a copy, so it follows any later move.
    kw::rt::WorkArea& line()
    {
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        return itt;
    }
    // Types a quantity into cell n and leaves it.
    static void type(kw::orders::frm_siz& f, int n, const char* quantity)
    {
        kw::classes::txt_base* box = f.bucket(n)->txtSz();
        // The order copies what a user does: enter the cell, change the text, leave it. setText()
        // alone does not emit textEdited, so the signal is sent by hand, and the quantity is read
        // back from the line after the focus is lost.
        f.sizeEntered(n);
        box->setText(quantity);
        emit box->textEdited(box->text());
        box->onLostFocus();
    }
    int whole(const char* name) { return static_cast<int>(kw::core::globalValue(name).number()); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    uint32_t row = 0;
    int checks = 0;
    bool accept = true;
};

TEST_F(SizeForm, TheCellsComeFromTheScaleAndTypedQuantitiesAddUp)
{
    hook.expect("frm_siz", [this](kw::rt::Form& form) {
        // The cast holds because the factory registered in SetUp creates a frm_siz under this
        // name.
        auto& f = static_cast<kw::orders::frm_siz&>(form);
        EXPECT_EQ(f.bucketcount(), 12) << "twelve sizes on a design without cells";
        EXPECT_NE(f.bucket(12), nullptr);
        // The scale has twelve sizes, 5 to 16, so a number past the last one gives null rather
        // than an empty cell.
        EXPECT_EQ(f.bucket(13), nullptr);
        EXPECT_EQ(f.bucket(1)->lbl()->text().toStdString(), "5");
        EXPECT_EQ(f.bucket(12)->lbl()->text().toStdString(), "16");
        EXPECT_EQ(f.windowTitle().toStdString(), "Choose Sizes for Shoes");
        // Cell 2 goes from 2 to 7, so the units are 1 + 7 + 3 = 11 and the amount is 110. The line
        // and the total shown on the form must agree.
        type(f, 2, "7");
        EXPECT_EQ(trim(line().value("nz2").text()), "7");
        EXPECT_EQ(line().value("nztu").number(), 11);
        EXPECT_EQ(line().value("nztp").number(), 110);
        EXPECT_EQ(f.findChild<QWidget*>("txtNzTu")->property("Value").value<kw::rt::Value>().number(), 11);
        kw::rt::clickButton(&f, "Cmd_oc_ok1");
    });
    kw::core::callProcedure("DO_FORM", {text("xxSizQEL"), text("LISTBOX")});
    EXPECT_EQ(whole("oc"), 1);
    EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
    EXPECT_FALSE(line().value("ok2all").logical());
    // OK asks the edition's check once; typing a quantity must not ask it.
    EXPECT_EQ(checks, 1);
}

TEST_F(SizeForm, EachButtonInEachModeWithTheSizeCheck)
{
    const struct {
        const char* mode;
        const char* button;
        bool accept;
        bool closes;
        int oc;
        const char* nz2; // after the form
        bool ok2all;
    } cases[] = {
        {"LISTBOX", "Cmd_oc_ok1", true, true, 1, "9", false},
        {"LISTBOX", "Cmd_oc_ok1", false, false, 2, "2", false},    // refused: stays, then Cancel
        {"LISTBOX", "Cmd_oc_cancel1", false, true, 2, "2", false}, // Cancel closes whatever the check says
        {"ADDING", "Cmd_oc_cancel1", false, true, 3, "9", true},   // OK To All asks no check
        {"ADDING", "Cmd_oc_ok1", true, true, 1, "9", false},
    };
    // The cases run in order on the same line. OK To All leaves ok2all set, and the last case does
    // not reset it, so its expected false shows that a plain OK clears the mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.button + (c.accept ? " yes" : " no"));
        // Puts back what the case before may have left: a 9 in cell 2 and the units that go with
        // it.
        line().replace("nz2", text(" 2"));
        line().replace("nztu", num(6));
        accept = c.accept;
        // Cleared so that a true value after the form can come only from this opening; it is
        // expected after both kinds of OK and not after Cancel.
        kw::core::setPublic("saveitemt", Value::logical(false));
        hook.expect("frm_siz", [&](kw::rt::Form& form) {
            auto& f = static_cast<kw::orders::frm_siz&>(form);
            type(f, 2, "9");
            kw::rt::clickButton(&f, c.button);
            EXPECT_EQ(f.isReleased(), c.closes);
            // A refused OK keeps the form open, so it is ended with Cancel here; otherwise DO_FORM
            // would be left with a form that was never closed.
            if (!f.isReleased()) {
                ASSERT_EQ(std::string(c.mode), "LISTBOX");
                kw::rt::clickButton(&f, "Cmd_oc_cancel1");
            }
        });
        kw::core::callProcedure("DO_FORM", {text("xxSizQEL"), text(c.mode)});
        EXPECT_EQ(whole("oc"), c.oc);
        EXPECT_EQ(trim(line().value("nz2").text()), c.nz2);
        EXPECT_EQ(line().value("ok2all").logical(), c.ok2all);
        EXPECT_EQ(kw::core::globalFlag("saveitemt"), c.oc != 2);
        if (c.oc == 2) {
            // Typing 9 had raised the units to 1 + 9 + 3 = 13; Cancel has to undo the total
            // together with the cell.
            EXPECT_EQ(line().value("nztu").number(), 6) << "the units of the opening";
        }
    }
}

TEST_F(SizeForm, EnterIsOkToSizeRunAndEscapeCancelsButIsNeverOkToAll)
{
    const struct {
        const char* mode;
        Qt::Key key;
        bool closes;
        int oc;
        const char* nz2; // after the form
    } cases[] = {
        {"LISTBOX", Qt::Key_Return, true, 1, "9"},
        {"ADDING", Qt::Key_Return, true, 1, "9"},
        {"LISTBOX", Qt::Key_Escape, true, 2, "2"},
        {"ADDING", Qt::Key_Escape, false, 1, "9"}, // the third button is OK To All: Escape leaves it alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.key == Qt::Key_Return ? " Enter" : " Escape"));
        line().replace("nz2", text(" 2"));
        line().replace("nztu", num(6));
        hook.expect("frm_siz", [&](kw::rt::Form& form) {
            auto& f = static_cast<kw::orders::frm_siz&>(form);
            type(f, 2, "9");
            // The key is sent to the quantity cell itself, which shows that a text box with the
            // focus does not keep Enter or Escape from the form.
            QWidget* cell = f.bucket(2)->txtSz();
            cell->setFocus();
            QTest::keyClick(cell, c.key);
            EXPECT_EQ(f.isReleased(), c.closes);
            // In ADDING mode Escape is ignored and the typed 9 is kept, so the case is closed with
            // OK and ends with oc at 1, like the Enter cases.
            if (!f.isReleased())
                kw::rt::clickButton(&f, "Cmd_oc_ok1");
        });
        kw::core::callProcedure("DO_FORM", {text("xxSizQEL"), text(c.mode)});
        EXPECT_EQ(whole("oc"), c.oc);
        EXPECT_EQ(trim(line().value("nz2").text()), c.nz2);
        // False in all four cases: neither key may act as OK To All, not even Escape in the mode
        // where the third button has that meaning.
        EXPECT_FALSE(line().value("ok2all").logical());
    }
}

} // namespace
} // namespace kw::test
