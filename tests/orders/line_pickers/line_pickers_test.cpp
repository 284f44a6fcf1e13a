// The pickers of the order lines and the backorder dialog over a demo
// order, driven through the form runner's test hook: what m.oc and the row
// pointers say afterwards, when OK is offered, and the key bindings of the
// screen below coming back.
#include "orders/size_run/cell_procedures.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"

#include <QListWidget>
#include <QRadioButton>

namespace kw::test {
namespace {

using kw::rt::Value;

// Fixture for dialogs that run inside DO_FORM: a test queues what the user does with
// hook.expect(), then calls the procedure, which returns once the dialog has ended. Results are
// read from public variables, because the form is gone by then.
class LinePickers : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        kw::core::programRuntime().forms.setTestHook(&hook);
        // One working line is enough for these dialogs; its record number is kept so that a test
        // can make it current again.
        row = item(kWorking, "S5", 1, "TA1", {" 3"});
    }
    void TearDown() override
    {
        // Checked while the hook is still installed and before the base clean-up. It fails the
        // test when a queued dialog was never opened.
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        WorkingLinesTest::TearDown();
    }
    // A list definition of the pick-list dictionary and its array.
    void list(const char* id, const char* name, const char* pointer, const char* count,
              const std::vector<std::vector<std::string>>& rows)
    {
        // The column count is taken from the first row, so rows must not be empty and its rows
        // must be of equal length. WHERE is .F. because the array is filled by hand below and not
        // from a table.
        appendRow(kw::core::kArrayArea, {{"A_ID", text(id)},
                                         {"ARR", text(name)},
                                         {"XX", text(std::string("m.") + pointer)},
                                         {"NV", text(std::string("m.") + count)},
                                         {"NC", num(static_cast<double>(rows[0].size()))},
                                         {"WHERE", text(".F.")}});
        globals().dimension(name, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()),
                            kw::rt::VarScope::Public);
        // Array elements count from 1 and the vectors from 0, hence the + 1 on both subscripts.
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                globals().setElement(name, static_cast<int>(r + 1), static_cast<int>(c + 1), text(rows[r][c]));
        // This is the same variable that NV names with its "m." prefix; the dialog takes the
        // number of rows from it.
        kw::core::setPublic(count, num(static_cast<double>(rows.size())));
    }
    static QListWidget* listOf(kw::rt::Form& f) { return f.findChild<QListWidget*>("lstPick"); }
    static bool okEnabled(kw::rt::Form& f) { return f.findChild<QWidget*>("cmdOk")->isEnabled(); }
    // The row counts from 1, like the pointers the tests compare. Emitting the signal does not
    // move the list's selection, so the row is made current first, as a real double click would
    // do.
    static void choose(kw::rt::Form& f, int row)
    {
        QListWidget* l = listOf(f);
        l->setCurrentRow(row - 1);
        emit l->itemDoubleClicked(l->item(row - 1));
    }
    int whole(const char* name) { return static_cast<int>(kw::core::globalValue(name).number()); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    uint32_t row = 0;
};

TEST_F(LinePickers, TheBackorderDialogChangesTheOrdersLimitOnlyOnOk)
{
    // A binding that does nothing, standing for the keys of the screen below. The dialog has to
    // put it back both after OK and after Cancel.
    kw::rt::keyBindings().bind("F3", kw::rt::UiAction(std::function<void()>([] {})));
    const struct {
        const char* option;
        const char* button;
        int limit; // the order's limit afterwards
        int oc;
    } cases[] = {{"optLimitedBackorders", "cmdOk", 2, 1},
                 {"optUnlimitedBackorders", "cmdCancel", 2, 2},
                 {"optLimitedBackorders", "cmdOk", 2, 1}};
    // Both limits start at 1, so a change to either shows. The first case moves the order's limit
    // to 2; the second picks another option but cancels, and 2 must remain.
    kw::core::setPublic("oxavlimit", num(1));
    kw::core::setPublic("prfavlimit", num(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.button);
        hook.expect("frm_xxavlimt", [&](kw::rt::Form& f) {
            f.findChild<QRadioButton*>(c.option)->click();
            kw::rt::clickButton(&f, c.button);
        });
        calls.clear();
        kw::orders::itemtavlim();
        EXPECT_EQ(whole("oxavlimit"), c.limit);
        EXPECT_EQ(whole("oc"), c.oc);
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F3")) << "the size run's keys are back";
    }
    // The limit must reach the header record as well as the public variable, so the order's row is
    // read again.
    kw::rt::WorkArea& hdr = area(kHeaders);
    hdr.go(order);
    EXPECT_EQ(static_cast<int>(hdr.value("oxavlimit").number()), 2) << "the header holds the new limit";
    EXPECT_EQ(whole("prfavlimit"), 1) << "the preference stays";

    // Opened directly and not through itemtavlim(), the dialog edits the preference. The order's
    // limit is 2 by now, so finding "no backorders" ticked shows that the starting option comes
    // from prfavlimit, which is still 1.
    hook.expect("frm_xxavlimt", [](kw::rt::Form& f) {
        EXPECT_TRUE(f.findChild<QRadioButton*>("optNoBackorders")->isChecked());
        f.findChild<QRadioButton*>("optUnlimitedBackorders")->click();
        kw::rt::clickButton(&f, "cmdOk");
    });
    kw::core::callProcedure("DO_FORM", {text("xxavlimt")});
    EXPECT_EQ(whole("prfavlimit"), 3) << "the preference mode";
    EXPECT_EQ(whole("oxavlimit"), 2) << "the order keeps its own limit";
}

TEST_F(LinePickers, AnItemWithoutOptionsOffersOnlyCancel)
{
    kw::core::setPublic("ccj", num(2));
    // No list is defined here, so the count of options is 0 and there is no row to choose. The
    // click on the disabled OK must leave the dialog open for the Cancel after it.
    hook.expect("frm_xxpickcc", [this](kw::rt::Form& f) {
        EXPECT_EQ(whole("noccopts"), 0);
        EXPECT_FALSE(okEnabled(f));
        kw::rt::clickButton(&f, "cmdOk");
        EXPECT_FALSE(f.isReleased()) << "a disabled OK does nothing";
        kw::rt::clickButton(&f, "cmdCancel");
    });
    kw::core::callProcedure("DO_FORM", {text("xxpickcc")});
    EXPECT_EQ(whole("oc"), 2);
}

TEST_F(LinePickers, TaggingAndPackingStartsOnTheLinesCode)
{
    // The code stands in column 3: "PB" is found in row 2, which gives pointer 2, while "ZZ" is in
    // no row and gives 0 with OK disabled.
    list("_QWC1E6SVL", "xxtagpacks", "xxtp", "notp",
         {{"Hang tags", "", "HT", "", "0.25"}, {"Poly bag", "", "PB", "", "0.40"}});
    const struct {
        const char* code;
        int pointer;
        bool ok;
    } cases[] = {{"PB", 2, true}, {"ZZ", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        itt.replace("tpcode", text(c.code));
        hook.expect("frm_xxpicktp", [&](kw::rt::Form& f) {
            EXPECT_EQ(f.windowTitle(), "Tagging & Packing");
            EXPECT_EQ(whole("xxtp"), c.pointer);
            EXPECT_EQ(okEnabled(f), c.ok);
            EXPECT_EQ(whole("oc"), 2) << "Cancel until something is chosen";
            // Row 1 is chosen in both cases, so the final pointer of 1 differs from both starting
            // values, 2 and 0.
            choose(f, 1);
        });
        kw::core::callProcedure("DO_FORM", {text("xxpicktp")});
        EXPECT_EQ(whole("oc"), 1) << "choosing a row ends it with OK";
        EXPECT_EQ(whole("xxtp"), 1);
    }
}

TEST_F(LinePickers, SpecialInstructionsAreTaggedAndUntaggedByChoosing)
{
    list("_QRW0N0DH8", "xxinstrus", "xxsi", "nosi", {{"Ship complete"}, {"Call first"}, {"No substitutes"}});
    // The text put in front of a tagged instruction in the list; the checks below look for it on
    // row 2 and for its absence on row 3.
    kw::core::setPublic("marker", text("->"));
    kw::core::setPublic("oxinstr1", text(""));
    hook.expect("frm_xxpicksi", [this](kw::rt::Form& f) {
        EXPECT_EQ(whole("xxsi"), 0);
        EXPECT_FALSE(okEnabled(f)) << "no row current yet";
        // Choosing works as a toggle here: row 2 is chosen once and stays tagged, row 3 twice and
        // ends untagged. OK must be clicked to close the dialog.
        choose(f, 2);
        choose(f, 3);
        choose(f, 3);
        EXPECT_FALSE(f.isReleased()) << "choosing does not close";
        EXPECT_EQ(listOf(f)->item(1)->text().toStdString(), "->Call first");
        EXPECT_EQ(listOf(f)->item(2)->text().toStdString(), "No substitutes") << "chosen twice: untagged";
        kw::rt::clickButton(&f, "cmdOk");
    });
    // The second argument is the name of the field as text, not its value, so the dialog can look
    // up what the field holds.
    kw::core::callProcedure("DO_FORM", {text("xxpicksi"), text("m.oxinstr1")});
    EXPECT_EQ(whole("oc"), 1);

    // The field now holds the text of the third instruction, so the dialog opens on row 3 and OK
    // is available without a choice.
    kw::core::setPublic("oxinstr1", text("No substitutes"));
    hook.expect("frm_xxpicksi", [this](kw::rt::Form& f) {
        EXPECT_EQ(whole("xxsi"), 3) << "the row of the instruction the field holds";
        EXPECT_TRUE(okEnabled(f));
        kw::rt::clickButton(&f, "cmdCancel");
    });
    kw::core::callProcedure("DO_FORM", {text("xxpicksi"), text("m.oxinstr1")});
    EXPECT_EQ(whole("oc"), 2);
}

} // namespace
} // namespace kw::test
