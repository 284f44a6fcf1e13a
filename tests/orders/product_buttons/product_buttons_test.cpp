// The product-list controls over a small product table: the search box
// judged by the products its list holds when the tagger opens, the tag
// list button handing tagged rows to the screen, the filter pick and clear
// buttons filling and emptying their scratch table, and the product-list
// tagger button choosing its action by the flag set.
#include "classes/app_controls/text_families.h"
#include "classes/base_form/frm_base.h"
#include "orders/product_buttons/cmd_list_products.h"
#include "orders/product_buttons/cmd_long_bar.h"
#include "orders/product_buttons/cnt_line_search.h"
#include "orders/product_buttons/filter_pick_buttons.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/form_test_hook.h"
#include "support/error_of.h"

#include <QTest>

#include <set>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the product-list controls over a four-row product cursor, with a double in place of the
// tagger procedure. A control fills its public array from the definition row named by array_id,
// the tagger marks rows in that array by putting -> before column 1, and oc says whether the marks
// count. The control then hands the marked row numbers to the screen, writes them to a scratch
// table or runs an action. SetUp must create the cursor before the definitions, because each
// definition stores the cursor's work area number.
class ProductButtons : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        kw::rt::cursorFromRows(kw::rt::workAreas(), 0, "yyprods",
                               {{"X_ID", 'C', 6}, {"NAMES", 'C', 20}, {"SHERLOCK", 'C', 40}},
                               {{text("P1"), text("Red polo"), text("RED SHIRT POLO")},
                                {text("P2"), text("Blue shirt"), text("BLUE SHIRT")},
                                {text("P3"), text("Red cap"), text("RED CAP")},
                                {text("P4"), text("Green"), text("GREEN [SHIRT]")}});
        // The macro &gcsherlock puts the text of that public variable into the query, so this
        // definition works only while the variable exists. The second definition has no condition
        // and lists all four products.
        define("_TSTSRCH01", "xxsrch", "FROM yyprods WHERE &gcsherlock");
        define("_TSTPROD01", "xxprods", "FROM yyprods");
        // The tagger: notes what it was shown, tags the rows asked for.
        kw::core::addProcedure("tagger_xxx", [this](kw::rt::ProcedureCall& c) {
            Tagger seen;
            seen.caption = c.arg(7).isCharacter() ? c.arg(7).text() : "";
            seen.vendor = c.arg(8).isCharacter() ? c.arg(8).text() : "";
            const std::string array = c.arg(1).text();
            kw::rt::ArrayValue& a = globals().array(array == "XXSRCH" ? "xxsrch" : "xxprods");
            for (int r = 1; r <= a.rows(); ++r) {
                seen.keys.push_back(a.at(r, 3).text());
                // Rows are marked even when the answer will be a cancel. That lets the tests prove
                // that controls go by oc and do not act on marks left in the array.
                if (tagRows.count(r))
                    a.at(r, 1) = text("->" + a.at(r, 1).text());
            }
            // Noted during the call, because the search removes the variable before the test gets
            // control back.
            seen.gcsherlock = globals().exists("gcsherlock");
            taggers.push_back(seen);
            kw::core::setPublic("oc", num(taggerOc));
            return text(taggerOc == 1 ? "OK" : "");
        });
        // Answers true at once, so that no control is held up by this procedure.
        kw::core::addProcedure("wait_omp", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    }

    // The variable names come from characters 3 and 4 of the array name: xxsrch gives m.xxsr and
    // m.nosr, xxprods gives m.xxpr and m.nopr. The column count of 3 has to agree with the three
    // selected columns, and ORDER BY 3 sorts by x_id, so row 1 is P1 when all products are listed.
    static void define(const char* id, const char* array, const std::string& from)
    {
        const std::string prefix = std::string(array).substr(2, 2);
        appendRow(kw::core::kArrayArea,
                  {{"A_ID", text(id)},
                   {"ARR", text(array)},
                   {"XX", text("m.xx" + prefix)},
                   {"NV", text("m.no" + prefix)},
                   {"NC", num(3)},
                   {"WA", num(kw::rt::workAreas().areaOf("yyprods"))},
                   {"SQL", Value::logical(true)},
                   {"QS", text("SELECT names AS f1, x_id AS f2, x_id AS f3 " + from + " ORDER BY 3 INTO ARRAY " +
                               array)},
                   {"NOMESS", text("(none)")}});
    }
    // A row with a blank vendor is meant for all vendors. The controls differ in whether they
    // accept such a row, which two tests below rely on.
    static void listView(const char* vendor, const char* name)
    {
        appendRow(kw::core::kListViewArea,
                  {{"LV_VEN", text(vendor)}, {"LV_APP", text("KWANTA")}, {"LV_LVNAME", text(name)}});
    }
    std::vector<std::string> firstColumn(const char* array)
    {
        std::vector<std::string> out;
        const kw::rt::ArrayValue& a = globals().array(array);
        for (int r = 1; r <= a.rows(); ++r)
            out.push_back(a.at(r, 1).text());
        return out;
    }

    // One record per tagger call. The keys come from column 3, the x_id, which the marks in column
    // 1 leave untouched.
    struct Tagger {
        std::string caption, vendor;
        std::vector<std::string> keys;
        bool gcsherlock = false;
    };
    std::vector<Tagger> taggers;
    // Row numbers count from 1 in the order of the list shown, not in the order of yyprods.
    std::set<int> tagRows;
    // 1 stands for OK, and the tests use 2 for a cancel.
    int taggerOc = 1;
};

TEST_F(ProductButtons, TheSearchListHoldsTheProductsOfEveryTypedWord)
{
    using V = std::vector<std::string>;
    // Quotes, parentheses and .T. are looked for as plain text, so the cases that carry them find
    // nothing instead of turning the condition true for all rows. With its brackets dropped,
    // [SHIRT] becomes SHIRT and finds P1, P2 and P4.
    const struct {
        const char* typed;
        V keys;
    } cases[] = {
        {"RED SHIRT", {"P1"}},
        {"RED, BLUE  SHIRT", {"P1", "P2"}},
        {"RED,BLUE SHIRT", {"P1", "P2"}},
        {"[SHIRT]", {"P1", "P2", "P4"}}, // brackets never reach the search
        {"CAP", {"P3"}},
        {"SHIRT\" OR .T. OR \"", {}},
        {") OR .T. OR (", {}},
        {" , , ", {}},
    };
    kw::orders::cnt_line_search box;
    box.setProperty("array_id", "_TSTSRCH01");
    for (const auto& c : cases) {
        // All cases share one box and one fixture, so the calls of the case before must go or the
        // count of one would fail.
        taggers.clear();
        box.codeBox()->setText(c.typed);
        if (c.keys.empty())
            ui_->expectBox(kw::rt::answer::Ok, "There are no products found for ");
        EXPECT_EQ(box.search(), !c.keys.empty()) << c.typed;
        if (c.keys.empty()) {
            EXPECT_TRUE(taggers.empty()) << c.typed;
            // Without hits no tagger was called, and taggers[0] below would not exist.
            continue;
        }
        ASSERT_EQ(taggers.size(), 1u) << c.typed;
        V keys;
        // Keys arrive padded to the field width. For a key of blanks only, find_last_not_of gives
        // npos, and adding 1 wraps to 0, which leaves an empty string.
        for (const std::string& k : taggers[0].keys)
            keys.push_back(k.substr(0, k.find_last_not_of(' ') + 1));
        EXPECT_EQ(keys, c.keys) << c.typed;
        EXPECT_TRUE(taggers[0].gcsherlock) << "the condition lives while the tagger shows the list";
        EXPECT_FALSE(globals().exists("gcsherlock")) << "and goes with the search";
    }
}

TEST_F(ProductButtons, TheSearchCaptionCountsTheHitsAndTaggedRowsGoToTheScreen)
{
    kw::orders::cnt_line_search box;
    box.setProperty("array_id", "_TSTSRCH01");
    box.setProperty("tag_caption", "Lines: ");
    std::vector<int> handed;
    box.Tag_List_Item = [&](int row) { handed.push_back(row); };
    box.codeBox()->setText("SHIRT");
    tagRows = {2, 3};
    ASSERT_TRUE(box.search());
    // The caption is built from tag_caption, a fixed text, the typed words and the number of hits:
    // P1, P2 and P4 hold SHIRT, hence 3. Rows 2 and 3 of that list are P2 and P4.
    EXPECT_EQ(taggers.at(0).caption, "Lines: Search Results - SHIRT - 3");
    EXPECT_EQ(handed, (std::vector<int>{2, 3}));
    // The search leaves the marks in its array, unlike the tag list button tested below, which
    // removes them.
    EXPECT_EQ(firstColumn("xxsrch")[1].rfind("->", 0), 0u) << "the markers stay";

    handed.clear();
    taggerOc = 2;
    // The result of search says that products were found, not that the tagger was confirmed, so it
    // stays true on a cancel.
    ASSERT_TRUE(box.search());
    EXPECT_TRUE(handed.empty()) << "a cancelled tagger hands nothing";
}

TEST_F(ProductButtons, TheSearchBoxTakesNoBracketsAndEnterWithoutHitsStays)
{
    kw::orders::cnt_line_search box;
    box.setProperty("array_id", "_TSTSRCH01");
    // Sent as single key presses, so the field's handling of typed characters is tested; setText
    // would go round it.
    QTest::keyClicks(box.codeBox(), "[red]");
    EXPECT_EQ(box.codeBox()->text(), "RED") << "upper case, brackets dropped";
    box.codeBox()->setText("ZEBRA");
    ui_->expectBox(kw::rt::answer::Ok, "There are no products found for ZEBRA");
    QTest::keyClick(box.codeBox(), Qt::Key_Return);
    // Nothing left pending proves that the Enter key really started the search and brought up the
    // message.
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(ui_->shown().back().title, "Search");
    EXPECT_TRUE(taggers.empty());
}

TEST_F(ProductButtons, TheTagListButtonHandsTaggedRowsOverUntaggedOrClearsOnCancel)
{
    // A list view row of the vendor's own makes the button open the newer tagger; the next test
    // shows what it does without one.
    listView("QEL", "XXPRODS");
    kw::orders::cmd_long_bar bar;
    // The mark \< in a caption sets the access key. It must not show up in the tagger's caption,
    // which is compared below.
    bar.setCaption("\\<View All Products");
    bar.setProperty("array_id", "_TSTPROD01");
    std::vector<int> handed;
    bar.Tag_List_Item = [&](int row) { handed.push_back(row); };
    bar.onInit();
    tagRows = {1, 3};
    bar.Click();
    ASSERT_EQ(taggers.size(), 1u);
    EXPECT_EQ(taggers[0].caption, "View All Products");
    EXPECT_EQ(taggers[0].vendor, "QEL");
    EXPECT_EQ(handed, (std::vector<int>{1, 3}));
    for (const std::string& first : firstColumn("xxprods"))
        EXPECT_NE(first.rfind("->", 0), 0u) << "handed rows lose their marker";

    handed.clear();
    // tagRows still holds 1 and 3, so the double marks both rows before it cancels, and the button
    // has to take those marks off itself.
    taggerOc = 2;
    bar.Click();
    EXPECT_TRUE(handed.empty());
    for (const std::string& first : firstColumn("xxprods"))
        EXPECT_NE(first.rfind("->", 0), 0u) << "a cancel leaves no marker";
}

TEST_F(ProductButtons, TheTagListButtonUsesTheOlderListWithoutAVendorsListView)
{
    listView("", "XXPRODS"); // every vendor's row does not count here
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    kw::core::programRuntime().forms.setTestHook(&hook);
    // The older tag list, doubled: it tags row 2 and answers OK.
    kw::core::programRuntime().forms.registerForm("xxtagxxx", [] {
        auto* f = new kw::classes::frm_base;
        f->setObjectName("xxtagxxx");
        return f;
    });
    // The script does what a user would: it sets oc to OK, marks row 2 in the public array and
    // releases the form so that the button's call can return.
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        kw::core::setPublic("oc", Value::numeric(1, 0));
        kw::rt::ArrayValue& a = kw::core::programRuntime().globals.array("xxprods");
        a.at(2, 1) = Value::character("->" + a.at(2, 1).text());
        f.Release();
    });
    kw::orders::cmd_long_bar bar;
    bar.setProperty("array_id", "_TSTPROD01");
    std::vector<int> handed;
    bar.Tag_List_Item = [&](int row) { handed.push_back(row); };
    bar.onInit();
    bar.Click();
    EXPECT_TRUE(hook.verify());
    // The hook is local to this test while the runtime outlives it, so the pointer has to be
    // withdrawn before the test ends.
    kw::core::programRuntime().forms.setTestHook(nullptr);
    EXPECT_TRUE(taggers.empty());
    EXPECT_EQ(handed, (std::vector<int>{2}));
}

// Adds a scratch table and a public condition shared by the two buttons: pick appends the tagged
// codes and sets the condition, clear empties the table and puts the neutral condition back. Both
// find the table and the variable through properties, so the two buttons must be given the same
// names.
class FilterPick : public ProductButtons {
protected:
    void SetUp() override
    {
        ProductButtons::SetUp();
        listView("QEL", "XXPRODS");
        kw::rt::createCursor(kw::rt::workAreas(), 0, "yytmpbrand", {{"CAT_DIV", 'C', 6}, {"DESCRIPT", 'C', 20}});
        // The neutral condition, true for all rows: it filters nothing until something is picked.
        kw::core::setPublic("gcdobrand", text(".t."));
        form = std::make_unique<kw::classes::frm_base>();
        pick = new kw::orders::cmd_btnpick(form.get());
        clear = new kw::orders::cmd_btnclear(form.get());
        // The casts give both pointers one type, without which the braced list could not be looped
        // over. The names set here differ in case from the cursor and variable created above, and
        // still have to find them.
        for (QObject* b : {static_cast<QObject*>(pick), static_cast<QObject*>(clear)}) {
            b->setProperty("ctemptable", "yytmpBrand");
            b->setProperty("gcpublicvar", "gcDoBrand");
        }
        pick->setProperty("array_id", "_TSTPROD01");
        pick->setProperty("cfieldkey", "cat_div");
        pick->setProperty("gcpublicvarselectstmt", kStatement);
    }
    // Walks the records by number and skips deleted ones, so a cleared table reads as empty even
    // if its records remain. It moves the record pointer of the scratch table. Two characters are
    // enough to tell codes such as P1 and P2 apart.
    std::vector<std::string> scratch()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = area(kw::rt::workAreas().areaOf("yytmpbrand"));
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            if (!w.deleted())
                out.push_back(w.value("CAT_DIV").text().substr(0, 2) + "|" + w.value("DESCRIPT").text().substr(0, 2));
        }
        return out;
    }
    static std::string condition() { return kw::core::globalText("gcdobrand"); }

    // The condition reads the table through a subselect, so its text stays the same however many
    // codes are picked.
    static constexpr const char* kStatement = "cat_div IN(SELECT cat_div FROM yyTmpBrand)";
    std::unique_ptr<kw::classes::frm_base> form;
    kw::orders::cmd_btnpick* pick = nullptr;
    kw::orders::cmd_btnclear* clear = nullptr;
};

TEST_F(FilterPick, PicksAddRowsAndTheConditionReadsTheScratchTable)
{
    clear->onRefresh();
    EXPECT_FALSE(clear->isEnabled()) << "nothing picked yet";
    tagRows = {2};
    taggerOc = 2;
    pick->Click();
    EXPECT_TRUE(scratch().empty()) << "cancel changes nothing";
    EXPECT_EQ(condition(), ".t.");

    taggerOc = 1;
    pick->Click();
    // Picking again appends without looking for duplicates; for an IN condition a repeated code
    // changes nothing.
    pick->Click();
    // Both halves read P2 because the query puts x_id in columns 2 and 3. The product name in
    // column 1, which carries the mark, is not what gets stored.
    EXPECT_EQ(scratch(), (std::vector<std::string>{"P2|P2", "P2|P2"})) << "the same code twice";
    EXPECT_EQ(condition(), kStatement) << "the fixed statement; the codes stay in the table";
    EXPECT_EQ(taggers.at(0).vendor, "QEL");
    clear->onRefresh();
    EXPECT_TRUE(clear->isEnabled());

    clear->Click();
    EXPECT_TRUE(scratch().empty());
    EXPECT_EQ(condition(), ".t.");
    clear->onRefresh();
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(FilterPick, AListViewForEveryVendorOpensTheTaggerWithoutAVendor)
{
    // SetUp has already added a row for QEL. All list view rows are deleted and flushed first, so
    // that only the blank-vendor row added next can be found.
    kw::rt::WorkArea& lvi = area(kw::core::kListViewArea);
    for (uint32_t n = 1; n <= lvi.reccount(); ++n) {
        lvi.go(n);
        lvi.setDeleted(true);
    }
    lvi.flush();
    listView("", "XXPRODS");
    tagRows = {1};
    pick->Click();
    ASSERT_EQ(taggers.size(), 1u);
    // The pick button accepts the blank-vendor row and passes no vendor on, where the tag list
    // button would turn to its older list.
    EXPECT_EQ(taggers[0].vendor, "");
    EXPECT_EQ(scratch(), (std::vector<std::string>{"P1|P1"}));
}

TEST_F(ProductButtons, TheProductListTaggerChoosesTheActionByItsFlag)
{
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    kw::core::ProgramRuntime& program = kw::core::programRuntime();
    program.forms.setTestHook(&hook);
    program.forms.registerForm("xxLTgxxx", [] {
        auto* f = new kw::classes::frm_base;
        f->setObjectName("xxLTgxxx");
        return f;
    });
    std::vector<std::string> ran;
    {
        // The button lives in a block of its own because its flags must exist while it does and be
        // gone after it; the check after the block depends on this.
        kw::orders::cmd_list_products button;
        EXPECT_TRUE(globals().exists("glTagStyleColor")) << "the flags live with the button";
        button.setProperty("array_id", "_TSTPROD01");
        button.TempTableStructures = [&] { ran.push_back("structures"); };
        button.DoSelectAll = [&] { ran.push_back("all"); };
        button.DoStyleColor = [&] { ran.push_back("style colour"); };
        button.DoDelete = [&] { ran.push_back("delete"); };
        // Queues one visit to the tagger form: mark row 1 if asked, raise one flag, answer OK and
        // release. The inner lambda copies tag and flag because it runs later, during Click, when
        // the call to answer is long over.
        const auto answer = [&](bool tag, const char* flag) {
            hook.expect("xxLTgxxx", [tag, flag](kw::rt::Form& f) {
                if (tag) {
                    kw::rt::ArrayValue& a = kw::core::programRuntime().globals.array("xxprods");
                    a.at(1, 1) = Value::character("->" + a.at(1, 1).text());
                }
                kw::core::setPublic(flag, Value::logical(true));
                kw::core::setPublic("oc", Value::numeric(1, 0));
                f.Release();
            });
        };
        // OK with a flag raised but no marked row: the button reports it and runs no action, not
        // even the table preparation.
        answer(false, "glTagSelectAll");
        ui_->expectBox(kw::rt::answer::Ok, "Nothing was tagged!");
        button.Click();
        EXPECT_TRUE(ran.empty());

        // Lowered by hand, so that glTagStyleColor is the only flag up in the next run.
        kw::core::setPublic("glTagSelectAll", Value::logical(false));
        answer(true, "glTagStyleColor");
        button.Click();
        // The order matters: the temporary tables are prepared before the action that follows.
        EXPECT_EQ(ran, (std::vector<std::string>{"structures", "style colour"}));
        EXPECT_FALSE(kw::core::globalFlag("glTagStyleColor")) << "the flag is reset";
        EXPECT_EQ(ui_->status(), "Selecting Products...");

        ran.clear();
        answer(true, "glDeleteList");
        button.Click();
        // Deleting runs alone, without the table preparation that style colour gets.
        EXPECT_EQ(ran, (std::vector<std::string>{"delete"}));
    }
    EXPECT_FALSE(globals().exists("glTagStyleColor"));
    EXPECT_TRUE(hook.verify());
    program.forms.setTestHook(nullptr);
}

// Here no form is registered under the tagger's name and no hook is set, so the click must end in
// the error NotAvailable.
TEST_F(ProductButtons, TheProductListTaggerIsNotPartOfThisProgram)
{
    kw::orders::cmd_list_products button;
    button.setProperty("array_id", "_TSTPROD01");
    EXPECT_RT_ERROR(button.Click(), kw::rt::err::NotAvailable);
}

} // namespace
} // namespace kw::test
