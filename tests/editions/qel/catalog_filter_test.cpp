// The QEL catalog filter form driven by its controls: a pick adds the
// tagged brand to the scratch table and sets the fixed condition, a second
// pick of the same brand shows it once, a cancelled pick changes nothing,
// a clear resets the condition and disables the clear button and the list;
// the edition program gets every event and decides the close.
#include "classes/base_controls/list_box.h"
#include "classes/base_form/cmd_base.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/catalog_filter/frm_xxcatqel.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kw::test {
namespace {

using kw::rt::Value;

constexpr const char* kFilters[][3] = {{"yytmpBrand", "cat_div", "gcDoBrand"},       {"yytmpGender", "cln_gend", "gcDoGender"},
                                       {"yytmpCatalog", "cat_code", "gcDoCatalog"}, {"yytmpDrop", "cln_drop", "gcDoDrop"},
                                       {"yytmpGNames", "kwlgnames", "gcDoGNames"},  {"yytmpSubCat", "kwlsubcat", "gcDoSubCat"}};

// Here the form's program is replaced by handlers that note each call, so a test can check which
// events the form sends and in what order. The members tagRows and taggerOc steer the replaced
// tagger.
class CatalogFilter : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::rt::cursorFromRows(kw::rt::workAreas(), 0, "yybrands", {{"CODE", 'C', 4}, {"NAMES", 'C', 20}},
                               {{text("AD"), text("Adidas")}, {text("NK"), text("Nike")}});
        // The six pick lists offer the same two brands.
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
        // Both members are read when the tagger is called, so a test can change them between two
        // clicks. The rows are marked even when the answer is 2, so a cancelled pick shows that
        // the form goes by oc and not by the marks.
        program().registry.add("tagger_xxx", [this](kw::rt::ProcedureCall&) {
            kw::rt::ArrayValue& a = program().globals.array("xxbrands");
            for (int r : tagRows)
                a.at(r, 1) = text("->" + a.at(r, 1).text());
            kw::core::setPublic("oc", Value::numeric(taggerOc, 0));
            return text("");
        });
        // The edition program: scratch tables and conditions in Load, the
        // picked flag on Refresh, the close on Close; every entry noted.
        for (const char* entry : {"Load", "Init", "Activate", "Refresh", "UnLoad", "refresh_caption", "CANCELBUTTON",
                                  "ViewResultsButton", "ClearAll"})
            program().registry.addToLibrary("xxpctQel", entry, [this, entry](kw::rt::ProcedureCall& c) {
                // The name is captured by value and points to a literal, so each handler keeps its
                // own after the loop. The copy into a std::string makes the comparisons below
                // compare text and not addresses.
                const std::string e = entry;
                // Noted before the handler acts, so the list keeps the order of the calls.
                ran.push_back(e);
                if (e == "Load")
                    for (const auto& f : kFilters) {
                        // The table starts empty with the filter's own column and a description,
                        // and its condition starts at .t. to match. The form needs both before its
                        // first refresh.
                        kw::rt::createCursor(kw::rt::workAreas(), 0, f[0], {{f[1], 'C', 4}, {"DESCRIPT", 'C', 20}});
                        kw::core::setPublic(f[2], text(".t."));
                    }
                // Load has just reset the six conditions, so the flag comes out false there. On
                // Refresh it is worked out again from the conditions, so it turns true with the
                // first pick and false once the last filter is cleared.
                if (e == "Refresh" || e == "Load") {
                    bool any = false;
                    for (const auto& f : kFilters)
                        any = any || kw::core::globalText(f[2]) != ".t.";
                    kw::core::setPublic("glFilterPicked", Value::logical(any));
                }
                // Closing is the program's decision: the form passes itself as the first argument
                // and is released here. ViewResultsButton has no such step in this fixture, so the
                // tests leave through Cmd_oc_cancel1.
                if (e == "CANCELBUTTON")
                    qobject_cast<kw::rt::Form*>(kw::rt::toQObject(c.arg(0)))->Release();
                return Value::logical(true);
            });
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // Verified first, so a step that did not run is reported. The pointer is then withdrawn
        // because the hook ends with the fixture.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoProgramTest::TearDown();
    }
    static kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }
    size_t count(const std::string& entry) const { return static_cast<size_t>(std::count(ran.begin(), ran.end(), entry)); }
    static kw::classes::cmd_base* button(kw::rt::Form& f, const char* name) { return f.findChild<kw::classes::cmd_base*>(name); }

    // Row numbers of the tagged array, counted from 1. As a set it marks a row at most once per
    // call.
    std::set<int> tagRows;
    // The tagger's answer: 1 is OK and 2 is Cancel.
    int taggerOc = 1;
    std::vector<std::string> ran;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(CatalogFilter, PickTwiceCancelAndClearTheBrandFilter)
{
    hook.expect("frm_xxCatQel", [this](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Product Catalog Selection");
        auto* list = f.findChild<kw::classes::ListBox*>("lstBrand");
        auto* clear = button(f, "Cmd_ClearBrand");
        EXPECT_FALSE(list->isEnabled()) << "nothing chosen";
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_FALSE(button(f, "cmdTagFilter")->isEnabled());

        // NK is tagged but the answer is Cancel, so neither the condition, the caption nor the
        // modified flag may move.
        tagRows = {2};
        taggerOc = 2;
        button(f, "cmdBrand")->Click();
        EXPECT_EQ(kw::core::globalText("gcDoBrand"), ".t.") << "a cancelled pick changes nothing";
        EXPECT_EQ(count("refresh_caption"), 0u);
        EXPECT_FALSE(f.property("lmodified").toBool());

        taggerOc = 1;
        // Two accepted picks of the same brand add two rows to the scratch table, yet the list
        // shows the brand once. Duplicates are dropped for display, not on entry.
        button(f, "cmdBrand")->Click();
        button(f, "cmdBrand")->Click();
        EXPECT_EQ(kw::core::globalText("gcDoBrand"), "cat_div IN(SELECT cat_div FROM yyTmpBrand)");
        EXPECT_EQ(kw::rt::workAreas().at(kw::rt::workAreas().areaOf("yytmpBrand")).reccount(), 2u);
        EXPECT_EQ(list->listCount(), 1) << "the same brand shows once";
        EXPECT_EQ(list->List(1).trimmed().toStdString(), "Nike");
        EXPECT_TRUE(list->isEnabled());
        EXPECT_TRUE(clear->isEnabled());
        EXPECT_TRUE(button(f, "cmdTagFilter")->isEnabled());
        EXPECT_TRUE(f.property("lmodified").toBool());
        // The cancelled pick refreshed no caption and each accepted pick refreshed it once, which
        // makes 2. The clear below brings it to 3.
        EXPECT_EQ(count("refresh_caption"), 2u);

        clear->Click();
        EXPECT_EQ(kw::core::globalText("gcDoBrand"), ".t.");
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_FALSE(list->isEnabled());
        // The button follows glFilterPicked, which the Refresh handler has just recomputed from
        // six conditions that are all .t. again.
        EXPECT_FALSE(button(f, "cmdTagFilter")->isEnabled()) << "nothing is picked any more";
        EXPECT_EQ(count("refresh_caption"), 3u);

        button(f, "Cmd_oc_cancel1")->Click();
    });
    program().forms.doForm("xxCatQel");
    // Load has to come before the other events because it creates the tables and conditions they
    // use, and UnLoad closes the sequence after the cancel handler has released the form.
    EXPECT_EQ(ran.front(), "Load");
    EXPECT_EQ(count("Init"), 1u);
    EXPECT_EQ(count("CANCELBUTTON"), 1u);
    EXPECT_EQ(ran.back(), "UnLoad");
}

TEST_F(CatalogFilter, EveryFilterPicksIntoItsOwnTableAndClearsBack)
{
    // Object names are matched with their case by findChild, so CmdGNames and Cmd_clearSubCat must
    // stay spelled as they are here; another spelling gives a null button. The statements are
    // compared exactly as well, including yyTmp against yytmp.
    const struct {
        const char* pick;
        const char* clear;
        const char* variable;
        const char* statement;
    } filters[] = {
        {"cmdBrand", "Cmd_ClearBrand", "gcDoBrand", "cat_div IN(SELECT cat_div FROM yyTmpBrand)"},
        {"cmdGender", "Cmd_ClearGender", "gcDoGender", "cln_gend IN(SELECT cln_gend FROM yytmpGender)"},
        {"cmdCatalog", "Cmd_ClearCatalog", "gcDoCatalog", "cat_code IN(SELECT cat_code FROM yyTmpCatalog)"},
        {"cmdDrop", "Cmd_ClearDrop", "gcDoDrop", "cln_drop IN(SELECT cln_drop FROM yyTmpDrop)"},
        {"CmdGNames", "Cmd_ClearGNames", "gcDoGNames", "kwlgnames IN(SELECT kwlgnames FROM yyTmpGNames)"},
        {"cmdSubCat", "Cmd_clearSubCat", "gcDoSubCat", "kwlSubCat IN(SELECT kwlSubCat FROM yyTmpSubCat)"},
    };
    tagRows = {1};
    hook.expect("frm_xxCatQel", [&](kw::rt::Form& f) {
        // The six picks are made before the first clear, so the conditions have to stand side by
        // side. The second loop then takes them away one at a time.
        for (const auto& c : filters) {
            button(f, c.pick)->Click();
            EXPECT_EQ(kw::core::globalText(c.variable), c.statement) << c.pick;
            EXPECT_TRUE(button(f, c.clear)->isEnabled()) << c.clear;
        }
        for (const auto& c : filters) {
            button(f, c.clear)->Click();
            EXPECT_EQ(kw::core::globalText(c.variable), ".t.") << c.clear;
            EXPECT_FALSE(button(f, c.clear)->isEnabled()) << c.clear;
        }
        EXPECT_FALSE(button(f, "cmdClearAll")->isEnabled()) << "nothing picked";
        button(f, "Cmd_oc_cancel1")->Click();
    });
    program().forms.doForm("xxCatQel");
    // Six picks and six clears refresh the caption once each, which makes 12.
    EXPECT_EQ(count("refresh_caption"), 12u);
}

} // namespace
} // namespace kw::test
