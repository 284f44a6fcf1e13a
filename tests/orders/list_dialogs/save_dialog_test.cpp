// The save dialog of product lists: the empty name, the overwrite question
// (asked of list names only), Save and Cancel, driven through the form
// runner's test hook.
#include "orders/list_dialogs/save_list_check.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"

#include <QLineEdit>
#include <QListWidget>

namespace kw::test {
namespace {

using kw::orders::SaveListStep;
using kw::rt::Value;

// Checks the saving of a product list twice: first the bare decision of saveListStep, then the
// whole dialog opened through DO_FORM. The dialog reads its list from the public array xxsavlst,
// described by a definition row that SetUp adds, and the hook's script types, picks rows and
// presses buttons while the form is open. The answer is the name to save under, and src tells how
// the dialog ended.
TEST(SaveListStep, OnlyTheNameColumnIsTaken)
{
    // SUMMER is padded and WINTER is not, and one case types WINTER with a trailing blank, so
    // blanks at the end must not decide whether two names are equal. The current name is let
    // through before the list is searched for a clash: SUMMER over SUMMER saves, though it is in
    // the list.
    const std::vector<std::string> names = {"SUMMER    ", "WINTER"};
    const struct {
        const char* typed;
        const char* current;
        SaveListStep step;
    } cases[] = {
        {"", "SUMMER", SaveListStep::AskForName},
        {"   ", "", SaveListStep::AskForName},
        {"SUMMER", "SUMMER", SaveListStep::Save},   // its own name: no question
        {"WINTER", "SUMMER", SaveListStep::AskOverwrite},
        {"WINTER ", "", SaveListStep::AskOverwrite},
        {"SPRING", "SUMMER", SaveListStep::Save},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kw::orders::saveListStep(c.typed, c.current, names), c.step) << c.typed;
}

class SaveDialog : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        kw::core::programRuntime().forms.setTestHook(&hook);
        // Column 1 a description, 2 the name, 3 a date text.
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_TSTLSV001")},
                                         {"ARR", text("xxsavlst")},
                                         {"XX", text("m.xxsl")},
                                         {"NV", text("m.nosl")},
                                         {"NC", num(3)},
                                         {"WHERE", text(".F.")}});
        // The second row is named WINTER but carries FALL in both other columns, so a check that
        // looked beyond column 2 would wrongly ask about FALL.
        const std::vector<std::vector<std::string>> rows = {
            {"Summer styles", "SUMMER", "01/02/2026"}, {"FALL", "WINTER", "FALL"}};
        // The array needs its size before elements are set. Its rows and columns count from 1,
        // hence the r + 1 and c + 1 below.
        globals().dimension("xxsavlst", 2, 3, kw::rt::VarScope::Public);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < 3; ++c)
                globals().setElement("xxsavlst", static_cast<int>(r + 1), static_cast<int>(c + 1),
                                     text(rows[r][c]));
        // The row count goes with the array: two rows, under the name the definition gives in NV.
        kw::core::setPublic("nosl", num(2));
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        WorkingLinesTest::TearDown();
    }
    // An answer that is no text becomes a marker string, so the Cancel test, which expects an
    // empty text, cannot pass on a value of another type.
    std::string run(const char* current)
    {
        const Value v = kw::core::callProcedure(
            "DO_FORM", {text("xxlsvxxx"), text(current), text("_TSTLSV001"), text("Product List")});
        return v.isCharacter() ? v.text() : std::string("<not a text>");
    }
    // setText replaces the whole content at once; it sends no key presses through the field.
    static void type(kw::rt::Form& f, const char* name) { f.findChild<QLineEdit*>("txtSaveAs")->setText(name); }
    int whole(const char* name) { return static_cast<int>(kw::core::globalValue(name).number()); }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(SaveDialog, TheCurrentNameIsSavedWithoutAQuestion)
{
    hook.expect("Frm_lsv", [](kw::rt::Form& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>("txtSaveAs")->text(), "SUMMER");
        EXPECT_EQ(f.findChild<QListWidget*>("lstLists")->currentRow(), 0);
        kw::rt::clickButton(&f, "cmdSave");
    });
    EXPECT_EQ(run("SUMMER"), "SUMMER");
    // Saving leaves 1 in src; the Cancel test further down expects 3.
    EXPECT_EQ(whole("src"), 1);
}

TEST_F(SaveDialog, AnExistingNameIsOverwrittenOnlyAfterYes)
{
    hook.expect("Frm_lsv", [this](kw::rt::Form& f) {
        type(f, "winter");
        // The box must be expected before the click, since the question comes up during it. The
        // typed winter already reads WINTER in the question, and that form is also what the dialog
        // returns.
        ui_->expectBox(kw::rt::answer::No, "WINTER already exists. Overwrite?");
        kw::rt::clickButton(&f, "cmdSave");
        EXPECT_FALSE(f.isReleased()) << "No keeps the dialog open";
        // The second click asks again, so a No is not remembered as a decision about this name.
        ui_->expectBox(kw::rt::answer::Yes, "WINTER already exists. Overwrite?");
        kw::rt::clickButton(&f, "cmdSave");
    });
    EXPECT_EQ(run("SUMMER"), "WINTER");
}

TEST_F(SaveDialog, ADescriptionOrDateIsNoListName)
{
    // No box is expected in this script: FALL stands in the array, but not in the name column, so
    // Save has to go straight through.
    hook.expect("Frm_lsv", [](kw::rt::Form& f) {
        type(f, "FALL");
        kw::rt::clickButton(&f, "cmdSave");
    });
    EXPECT_EQ(run(""), "FALL");
}

TEST_F(SaveDialog, AnEmptyNameAsksAgainAndCancelAnswersNothing)
{
    hook.expect("Frm_lsv", [this](kw::rt::Form& f) {
        // List rows count from 0 here, so 1 is the second array row, the one named WINTER.
        f.findChild<QListWidget*>("lstLists")->setCurrentRow(1);
        EXPECT_EQ(f.findChild<QLineEdit*>("txtSaveAs")->text(), "WINTER") << "a row gives its name";
        type(f, "  ");
        // Two blanks count as no name. The message leaves the dialog open, which is why the script
        // can still press Cancel.
        ui_->expectBox(kw::rt::answer::Ok, "Please Enter a List Name.");
        kw::rt::clickButton(&f, "cmdSave");
        EXPECT_FALSE(f.isReleased());
        kw::rt::clickButton(&f, "cmdCancel");
    });
    // Cancel does not fall back to the current name SUMMER that the dialog was opened with.
    EXPECT_EQ(run("SUMMER"), "");
    EXPECT_EQ(whole("src"), 3);
}

} // namespace
} // namespace kw::test
