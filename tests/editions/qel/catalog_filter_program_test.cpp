// The catalog filter form with its own program: the scratch tables and
// conditions are ready from the start, Clear All empties every filter, View
// Results closes with the choice kept for the product selection, Close
// closes without it, and a condition left over without rows does not stand.
#include "classes/base_form/cmd_base.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "support/demo_program.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Index i in this list and in the next one means the same filter, so the loops over both rely on
// the two keeping the same order and the same length of six.
constexpr const char* kTables[] = {"yytmpBrand", "yytmpGender", "yytmpCatalog", "yytmpDrop", "yytmpGNames", "yytmpSubCat"};
constexpr const char* kVariables[] = {"gcDoBrand", "gcDoGender", "gcDoCatalog", "gcDoDrop", "gcDoGNames", "gcDoSubCat"};

// Runs the filter form against its own program. Two procedures are replaced, the wait message and
// the tagger, so a click on a pick button finishes at once without a dialog.
class CatalogFilterProgram : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::rt::cursorFromRows(kw::rt::workAreas(), 0, "yybrands", {{"CODE", 'C', 4}, {"NAMES", 'C', 20}},
                               {{text("AD"), text("Adidas")}, {text("NK"), text("Nike")}});
        // The six pick ids share one definition over yybrands, so each pick button offers the same
        // two rows. The query returns name, code and name again, and ORDER BY 2 sorts by code,
        // which puts AD in row 1 and NK in row 2.
        for (const char* id : {"_0U70Z6EVH", "_3DY0MNSR4", "_3DY0MNSR6", "_3HB0NY1PQ", "_3HB0NZEUH", "_3HC0Z3TBM"})
            appendRow(kw::core::kArrayArea,
                      {{"A_ID", text(id)},
                       {"ARR", text("xxbrands")},
                       {"XX", text("m.xxbr")},
                       {"NV", text("m.nobr")},
                       {"NC", Value::numeric(3, 0)},
                       {"WA", Value::numeric(kw::rt::workAreas().areaOf("yybrands"), 0)},
                       {"SQL", Value::logical(true)},
                       {"QS", text("SELECT names AS f1, code AS f2, names AS f3 FROM yybrands ORDER BY 2 INTO ARRAY "
                                   "xxbrands")},
                       {"NOMESS", text("(none)")}});
        appendRow(kw::core::kListViewArea,
                  {{"LV_VEN", text("QEL")}, {"LV_APP", text("KWANTA")}, {"LV_LVNAME", text("XXBRANDS")}});
        program().registry.add("wait_omp", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // The tagger tags the second brand and answers OK.
        program().registry.add("tagger_xxx", [](kw::rt::ProcedureCall&) {
            // The mark goes in front of the text in column 1 of the shared array, and the answer
            // goes into the public oc. The form has to read both from there, not from the return
            // value.
            kw::rt::ArrayValue& a = program().globals.array("xxbrands");
            a.at(2, 1) = text("->" + a.at(2, 1).text());
            kw::core::setPublic("oc", Value::numeric(1, 0));
            return text("");
        });
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // The hook is a member of this fixture, so it is checked and then detached from the form
        // runner before the fixture goes away. Otherwise the runner would keep a pointer to a dead
        // object.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoProgramTest::TearDown();
    }
    static kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }
    static kw::classes::cmd_base* button(kw::rt::Form& f, const char* name) { return f.findChild<kw::classes::cmd_base*>(name); }
    static uint32_t rows(const char* table)
    {
        // A table that is not open reports 999 rows, so a comparison with 0 or 1 fails instead of
        // taking a missing table for an empty one.
        const int n = kw::rt::workAreas().areaOf(table);
        return n ? kw::rt::workAreas().at(n).reccount() : 999u;
    }
    static double oc() { return kw::core::globalValue("oc").number(); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(CatalogFilterProgram, PickClearAllAndViewResults)
{
    // The step is queued before doForm opens the form. Checks inside it see the live form, and
    // checks after doForm see what is left once it has closed.
    hook.expect("frm_xxCatQel", [](kw::rt::Form& f) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(rows(kTables[i]), 0u) << kTables[i];
            // An unpicked filter holds the text .t., a condition that is true for each row and so
            // narrows nothing. It is a character value, which is why it is compared as text.
            EXPECT_EQ(kw::core::globalText(kVariables[i]), ".t.") << kVariables[i];
        }
        EXPECT_FALSE(kw::core::globalFlag("glFilterPicked"));
        EXPECT_FALSE(button(f, "cmdTagFilter")->isEnabled());

        button(f, "cmdBrand")->Click();
        button(f, "cmdDrop")->Click();
        EXPECT_TRUE(kw::core::globalFlag("glFilterPicked"));
        EXPECT_TRUE(button(f, "cmdClearAll")->isEnabled());
        EXPECT_EQ(f.windowTitle().toStdString(), "Product Catalog Selection *") << "changed";

        button(f, "cmdClearAll")->Click();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(rows(kTables[i]), 0u) << kTables[i];
            EXPECT_EQ(kw::core::globalText(kVariables[i]), ".t.") << kVariables[i];
        }
        EXPECT_FALSE(button(f, "cmdClearAll")->isEnabled());
        EXPECT_FALSE(button(f, "Cmd_ClearBrand")->isEnabled());

        // A new pick after Clear All shows that the emptied scratch tables are still open and take
        // rows again.
        button(f, "cmdGender")->Click();
        button(f, "cmdTagFilter")->Click();
        EXPECT_TRUE(f.isReleased()) << "View Results closes";
    });
    program().forms.doForm("xxCatQel");
    EXPECT_EQ(oc(), 1);
    // The tagger marks one row per pick, so one gender row is expected. The brand and drop rows
    // picked earlier went with Clear All.
    EXPECT_EQ(rows("yytmpGender"), 1u) << "the choice outlives the form";
    EXPECT_EQ(kw::core::globalText("gcDoGender"), "cln_gend IN(SELECT cln_gend FROM yytmpGender)");
}

TEST_F(CatalogFilterProgram, ReopenKeepsTheChoiceAndDropsConditionsWithoutRows)
{
    // The first opening makes a pick and leaves through Close, which answers 2. The pick itself is
    // not undone, and the second opening starts from it.
    hook.expect("frm_xxCatQel", [](kw::rt::Form& f) {
        button(f, "cmdBrand")->Click();
        button(f, "Cmd_oc_cancel1")->Click();
    });
    program().forms.doForm("xxCatQel");
    EXPECT_EQ(oc(), 2);
    // A condition that names a filter with no rows would hide the whole catalog.
    kw::core::setPublic("gcDoSubCat", text("kwlSubCat IN(SELECT kwlSubCat FROM yyTmpSubCat)"));
    hook.expect("frm_xxCatQel", [](kw::rt::Form& f) {
        EXPECT_EQ(kw::core::globalText("gcDoBrand"), "cat_div IN(SELECT cat_div FROM yyTmpBrand)");
        EXPECT_EQ(kw::core::globalText("gcDoSubCat"), ".t.");
        // Still one row: reopening neither emptied the table nor added the brand a second time.
        // The brand condition stands because it has this row, while the sub-category condition
        // fell back to .t. because its table has none.
        EXPECT_EQ(rows("yytmpBrand"), 1u);
        EXPECT_TRUE(button(f, "cmdTagFilter")->isEnabled());
        EXPECT_TRUE(button(f, "Cmd_ClearBrand")->isEnabled());
        button(f, "Cmd_oc_cancel1")->Click();
    });
    program().forms.doForm("xxCatQel");
}

TEST_F(CatalogFilterProgram, SavedSelectionsAreNotAvailable)
{
    hook.expect("frm_xxCatQel", [](kw::rt::Form& f) {
        for (const char* name : {"cmd_save", "cmd_open", "cmd_delete"}) {
            try {
                // Click is expected to throw, so the next statement runs only when it does not.
                // Catching inside the loop lets the other buttons be tried too, and the form must
                // still close normally afterwards.
                button(f, name)->Click();
                ADD_FAILURE() << name << " ran";
            } catch (const kw::rt::RuntimeError& e) {
                EXPECT_EQ(e.number(), kw::rt::err::NotAvailable) << name;
            }
        }
        button(f, "Cmd_oc_cancel1")->Click();
    });
    program().forms.doForm("xxCatQel");
}

} // namespace
} // namespace kw::test
