// The product-list base form through a demo subclass over the demo
// installation: scanning product keys through the typed keys, removing the
// last product, the caption, Clear List, deleting saved lists (gone for
// good only once the form closes), forwarding a list, and the search box
// and catalog button the order-writing layer supplies by class name.
#include "classes/classes_register.h"
#include "core/messages/menu_names.h"
#include "core/tables/table_open.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/built/list_build.h"
#include "lists/product_list/frm_lst.h"
#include "orders/orders_register.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "support/error_of.h"
#include "support/lists_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// The edition's part: a scanned product goes into the list by its key.
class DemoProductList : public kw::lists::frm_lst {
public:
    // The three ids match the A_ID of definitions that SetUp writes: _TSTITEMS1 ends up as
    // xxitems, _TSTSAVED1 as xxsaved and _TSTREPS01 as xxreps. An id changed here must change
    // there too.
    DemoProductList()
    {
        setObjectName("frm_lstdemo");
        setProperty("item_array_id", "_TSTITEMS1");
        setProperty("savelist_array_id", "_TSTSAVED1");
        setProperty("rep_array_id", "_TSTREPS01");
    }
    // Keys in the order add() received them, duplicates and trailing blanks included.
    std::vector<std::string> added;
    int forwarded = 0;

protected:
    void scan_lin_bcode_find() override {}
    // Reads the key from the catalog area's current record, so it depends on the scan having left
    // that area on the product it found.
    void scan_x_id_validate() override
    {
        add(kw::rt::workAreas().at(kw::core::kCatalogLinesArea).value("x_id").text());
    }
    void Add_Line_Item() override { add(kw::core::globalText("x_id")); }
    void representativesChosen() override { ++forwarded; }
    // The search box comes out of the base call, so its array id can be set only afterwards. The
    // id is the one searchable() defines for the array xxsrch.
    void createControls() override
    {
        kw::lists::frm_lst::createControls();
        searchBox()->setProperty("array_id", "_TSTSRCH01");
    }

public:
    // A found product goes into the list by its key (column 3).
    void search_tag_list_item(int row) override
    {
        // The tagger puts its marks into column 1, so the key has to be read from column 3, which
        // stays unmarked.
        add(kw::core::programRuntime().globals.array("xxsrch").at(row, 3).text());
    }

private:
    // Appends one product behind the counted rows and marks the list modified, which later brings
    // up the save question. A key already in the list is added a second time. The list and the
    // form are refreshed last, when array, count and flag agree.
    void add(const std::string& key)
    {
        added.push_back(key);
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        kw::rt::ArrayValue& items = g.array("xxitems");
        const int row = nrecords() + 1;
        // An empty list still has one blank row in its array. With a count of 0 the first product
        // therefore goes into row 1 without growing anything; the second gives row 2, more than
        // the 1 row there is, and the array grows.
        if (row > items.rows())
            items.redimension(row, items.cols());
        items.at(row, 1) = Value::character(key);
        // The row may be the reused blank one or a new one, so the remaining columns are all set
        // to empty text.
        for (int c = 2; c <= items.cols(); ++c)
            items.at(row, c) = Value::character("");
        setNrecords(row);
        setLmodified(true);
        list()->Requery();
        Refresh();
    }
};

// Fixture for a product-list form over tables the cases fill themselves. SetUp registers the
// classes and writes the array definitions; a case then adds its own rows, calls open() and drives
// the form through its buttons, the scan key or the search box.
class ProductList : public ListsTest {
protected:
    // The cases build the customers, catalog lines and saved lists they count on.
    std::vector<std::string> ownTables() const override
    {
        return {"data/QEL/XXCUSTMR.dbf", "data/QEL/xxlines.dbf", "data/QEL/xxprodlst.dbf"};
    }
    static std::vector<std::string> taggedRowsOf(const std::vector<std::string>& texts)
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix and not for an arrow somewhere in the text.
        for (const std::string& t : texts)
            if (t.rfind("->", 0) == 0)
                out.push_back(t);
        return out;
    }
    void SetUp() override
    {
        ListsTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        // The form gets some of its controls by class name from this registry, so both
        // registrations have to be done before open(). The last case takes single classes out
        // again and expects create() to fail.
        kw::classes::registerClasses(p.registry, p.forms);
        kw::orders::registerOrders(p.registry, p.forms);
        // The edition's availability of the highlighted product: none here.
        kw::core::addProcedure("lin_avail", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        // The list starts empty: a list of no customer.
        scannedCustomers("_TSTITEMS1", ".F.");
        // Has to follow its scannedCustomers call directly: it rewrites the bottom record of the
        // array table, whichever definition that is.
        renameLastDefinition("xxitems", "m.xxit", "m.noit", "it");
        // The saved lists by name. NC is 2 for the two SELECT expressions: the name padded to 30
        // characters for display, then the name as stored.
        define({{"A_ID", text("_TSTSAVED1")},
                {"ARR", text("xxsaved")},
                {"XX", text("m.xxsv")},
                {"NV", text("m.nosv")},
                {"NO", text("sv")},
                {"NC", Value::numeric(2, 0)},
                {"WA", Value::numeric(kw::core::kProductListsArea, 0)},
                {"SELECT", text("PADR(vln_name, 30), vln_name")},
                {"WHERE", text("")},
                {"NOMESS", text("(none)")}});
        scannedCustomers("_TSTREPS01");
        renameLastDefinition("xxreps", "m.xxrp", "m.norp", "rp");
        // Makes F11 the scan key and x_id the scanned field. scan() dispatches the same key, so
        // the two must be changed together.
        kw::rt::WorkArea& ven = area(1);
        ven.replace("VSCAN", text("F11"));
        ven.replace("VSCANFLD", text("x_id"));
        ven.flush();
        // The catalog the test scans and picks from.
        for (const char* key : {"_X0001", "_X0002", "_X0003", "_X0004"})
            appendRow(kw::core::kCatalogLinesArea, {{"x_id", text(key)}, {"z_id", text("_Z0001")}});
        p.forms.setTestHook(&hook);
    }
    // verify() comes first, while the hook still knows which expected forms did not open. The form
    // is destroyed before the base class tears down the runtime and tables it works on, and the
    // hook is detached because it is a member of this fixture.
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        form.reset();
        ListsTest::TearDown();
    }
    // Turns the newest array definition into one for another array: its name, its current-value
    // and count variables and its NO text. The table must not be empty, and the other fields of
    // the record stay as they were.
    static void renameLastDefinition(const char* arr, const char* xx, const char* nv, const char* no)
    {
        kw::rt::WorkArea& w = area(kw::core::kArrayArea);
        w.goBottom();
        w.replace("ARR", text(arr));
        w.replace("XX", text(xx));
        w.replace("NV", text(nv));
        w.replace("NO", text(no));
        w.flush();
    }
    // One record is one product of a saved list; records with the same vln_name together make up
    // the list.
    static void savedRow(const char* name, const char* product)
    {
        appendRow(kw::core::kProductListsArea, {{"vln_name", text(name)}, {"x_id", text(product)}});
    }
    void open()
    {
        form = std::make_unique<DemoProductList>();
        // Non-modal, so that Show() returns and the case can go on to drive the form.
        form->setModal(false);
        std::vector<Value> none;
        ASSERT_TRUE(form->create(none));
        form->Show();
    }
    // The wand types the key's characters after the scan key, then Enter.
    void scan(const std::string& rest)
    {
        // The characters are queued before the scan key is dispatched, because its handler reads
        // them while dispatch() runs. Callers leave out the leading underscore: "X0002" and four
        // blanks find the key _X0002.
        kw::rt::keyboard().type(rest + "{ENTER}");
        kw::rt::keyBindings().dispatch({"F11", 0});
    }
    QWidget* button(const char* name) { return form->findChild<QWidget*>(name); }
    // The catalog list View All Products shows: text, record number, key
    // (built at vendor set-up).
    void catalogList()
    {
        // Column 1 joins z_id and x_id, so with the one z_id used here the rows sort and read like
        // their keys. The cases call this before open().
        define({{"A_ID", text("_S550NZQ4S")},
                {"ARR", text("xxpickii1p")},
                {"XX", text("m.xxpk")},
                {"NV", text("m.nopk")},
                {"NO", text("pk")},
                {"NC", Value::numeric(3, 0)},
                {"WA", Value::numeric(kw::core::kCatalogLinesArea, 0)},
                {"SELECT", text("PADR(z_id + x_id, 20), RECNO(), x_id")},
                {"WHERE", text("")},
                {"NOMESS", text("(none)")}});
        kw::lists::makearray("_S550NZQ4S", false);
    }

    // The search source and its list (the edition's part), and a tagger
    // that notes the keys it was shown and tags every row.
    void searchable()
    {
        // The cursor is opened without a fixed area number, so the definition below asks areaOf()
        // for it and has to come after this call. SHERLOCK holds the words a search is matched
        // against.
        kw::rt::cursorFromRows(kw::rt::workAreas(), 0, "yysearch", {{"X_ID", 'C', 6}, {"SHERLOCK", 'C', 30}},
                               {{text("_X0001"), text("RED SHIRT POLO")},
                                {text("_X0002"), text("BLUE SHIRT")},
                                {text("_X0003"), text("RED CAP")},
                                {text("_X0004"), text("GREEN SHIRT")}});
        // The search condition enters the query through the macro &gcsherlock when it runs. ORDER
        // BY 3 sorts by key, which is why the cases can expect the found keys in ascending order.
        define({{"A_ID", text("_TSTSRCH01")},
                {"ARR", text("xxsrch")},
                {"XX", text("m.xxsr")},
                {"NV", text("m.nosr")},
                {"NC", Value::numeric(3, 0)},
                {"WA", Value::numeric(kw::rt::workAreas().areaOf("yysearch"), 0)},
                {"SQL", Value::logical(true)},
                {"QS", text("SELECT x_id AS f1, x_id AS f2, x_id AS f3 FROM yysearch WHERE &gcsherlock "
                            "ORDER BY 3 INTO ARRAY xxsrch")},
                {"NOMESS", text("(none)")}});
        kw::core::addProcedure("wait_omp", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // Stands in for the real tagger, so no form opens for search results. Arguments count from
        // 0 here: arg(7) is the eighth argument, the caption.
        kw::core::addProcedure("tagger_xxx", [this](kw::rt::ProcedureCall& c) {
            taggerCaption = c.arg(7).text();
            shown.clear();
            kw::rt::ArrayValue& a = globals().array("xxsrch");
            for (int r = 1; r <= a.rows(); ++r) {
                shown.push_back(a.at(r, 3).text());
                // Marking every row in the shared array is how the form learns what was tagged, so
                // each product found is then added to the list.
                a.at(r, 1) = text("->" + a.at(r, 1).text());
            }
            // The public oc carries the answer beside the returned text: 1 is OK, 2 is cancel.
            kw::core::setPublic("oc", Value::numeric(1, 0));
            return text("OK");
        });
    }
    // Types into the box as a user would and searches with Return. The box is cleared first, or a
    // second search would be appended to the words of the one before.
    void typeSearch(const char* words)
    {
        auto* box = form->findChild<QWidget*>("Cnt_line_search1")->findChild<QLineEdit*>("txt_Code");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, words);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Keys of the latest tagger call. A search without a match does not reach the tagger, so a
    // case that expects none must clear this itself.
    std::vector<std::string> shown;
    std::string taggerCaption;

    std::unique_ptr<DemoProductList> form;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(ProductList, ScannedKeysAddProductsAndAKeyNotInTheCatalogAddsNothing)
{
    open();
    EXPECT_EQ(form->nrecords(), 0);
    EXPECT_FALSE(button("cmd_save")->isEnabled());
    // This public is true while the form is open and false again once it has been released.
    EXPECT_EQ(globals().get("gnAvailFromProdForm").logical(), true);
    scan("X0002    ");
    ASSERT_EQ(form->added.size(), 1u);
    // The key comes from a table field and may carry trailing blanks, so only its six characters
    // are compared.
    EXPECT_EQ(form->added[0].substr(0, 6), "_X0002");
    EXPECT_EQ(form->scanXIdValue().trimmed(), "_X0002");
    EXPECT_TRUE(button("cmd_save")->isEnabled());

    ui_->expectBox(kw::rt::answer::Ok, "That barcode is not in the product database.");
    scan("Z9999    ");
    // A wand that stops short: the missing characters time out and match nothing.
    ui_->expectBox(kw::rt::answer::Ok, "That barcode is not in the product database.");
    kw::rt::keyBindings().dispatch({"F11", 0});
    EXPECT_EQ(form->added.size(), 1u);
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F11")); // on again after each scan
}

TEST_F(ProductList, RemovingTheLastProductLeavesOneBlankRowAndTheButtonsOff)
{
    open();
    scan("X0001    ");
    form->setListName("Spring");
    form->setLmodified(true);
    form->Refresh();
    // The caption grows by parts: the fixed title, the list's name and the modified mark. Clearing
    // the list brings it back to the bare title.
    EXPECT_EQ(form->windowTitle(), "Product Lists - Spring - MODIFIED");
    form->list()->setListIndex(1);
    // No keeps the product, and the same call answered with Yes removes it. Each answer has to be
    // set up before the call that asks.
    ui_->expectBox(kw::rt::answer::No, "Remove this product?");
    form->delete_item();
    EXPECT_EQ(form->nrecords(), 1);
    ui_->expectBox(kw::rt::answer::Yes, "Remove this product?");
    form->delete_item();
    EXPECT_EQ(form->nrecords(), 0);
    const kw::rt::ArrayValue& items = globals().array("xxitems");
    // The array keeps one row although the count is 0, so emptiness must be read from nrecords()
    // and not from rows().
    EXPECT_EQ(items.rows(), 1);
    EXPECT_EQ(items.at(1, 2).text(), " ");
    for (const char* name : {"cmd_save", "cmd_clear", "cmd_send", "cmd_pa"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("cmd_open")->isEnabled());
    form->delete_item(); // nothing to remove: no question
}

TEST_F(ProductList, ClearListAsksToSaveAModifiedListThenEmptiesIt)
{
    open();
    scan("X0001    ");
    ui_->expectBox(kw::rt::answer::Yes, "Clear List?");
    // The scan marked the list modified, hence this second question. No drops the changes and
    // still clears the list; it does not call the clearing off.
    ui_->expectBox(kw::rt::answer::No, "Save Changes?");
    kw::rt::clickButton(form.get(), "cmd_clear");
    EXPECT_EQ(form->nrecords(), 0);
    EXPECT_FALSE(form->lmodified());
    EXPECT_EQ(form->windowTitle(), "Product Lists");
    EXPECT_FALSE(form->isReleased()); // Clear List is no way out
}

TEST_F(ProductList, EscapeIsCloseAndNeverClearsTheList)
{
    open();
    scan("X0001    ");
    ui_->expectBox(kw::rt::answer::No, "Save Changes?"); // Close's question, not Clear List's
    form->list()->setFocus();
    QTest::keyClick(form->list(), Qt::Key_Escape);
    EXPECT_TRUE(form->isReleased());
    // The fixture still owns the released form, so its count can be read. One product left shows
    // that Escape did not take the way of the Clear List button.
    EXPECT_EQ(form->nrecords(), 1);
}

TEST_F(ProductList, DeletedSavedListsGoForGoodWhenTheFormCloses)
{
    // Three records make two lists: Spring is records 1 and 3, Fall is record 2.
    savedRow("Spring", "_X0001");
    savedRow("Fall", "_X0002");
    savedRow("Spring", "_X0003");
    open();
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        auto* list = f.findChild<QTreeWidget*>("lst_list");
        int spring = 0; // the list is in name order
        while (spring < list->topLevelItemCount() && !list->topLevelItem(spring)->text(0).startsWith("Spring"))
            ++spring;
        ASSERT_LT(spring, list->topLevelItemCount());
        list->setCurrentItem(list->topLevelItem(spring));
        // The double click tags the row. It goes to the viewport, which receives a Qt item view's
        // mouse events and whose coordinates visualItemRect() uses.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->topLevelItem(spring)).center());
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    ui_->expectBox(kw::rt::answer::Yes, "Delete tagged product lists, are you sure?");
    ui_->expectBox(kw::rt::answer::Ok, "Product lists deleted.");
    kw::rt::clickButton(form.get(), "cmd_delete");
    kw::rt::WorkArea& pls = kw::rt::workAreas().at(kw::core::kProductListsArea);
    // The record count includes records marked as deleted, so it is still 3 although two of them
    // are marked.
    EXPECT_EQ(pls.reccount(), 3u); // still there, hidden
    std::vector<bool> deleted;
    for (uint32_t r = 1; r <= 3; ++r) {
        pls.go(r);
        deleted.push_back(pls.deleted());
    }
    // Tagging the one entry Spring marks both of its records, 1 and 3, and leaves Fall alone.
    EXPECT_EQ(deleted, (std::vector<bool>{true, false, true}));
    // Releasing the form removes the marked records for real, and the count falls from 3 to 1.
    form->Release();
    EXPECT_EQ(kw::rt::workAreas().at(kw::core::kProductListsArea).reccount(), 1u);
    EXPECT_EQ(globals().get("gnAvailFromProdForm").logical(), false);
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F11"));
}

TEST_F(ProductList, AModifiedListMustBeSavedBeforeItIsForwarded)
{
    open();
    scan("X0001    ");
    ui_->expectBox(kw::rt::answer::Ok, "This list must be saved before it can be forwarded.");
    kw::rt::clickButton(form.get(), "cmd_send");
    EXPECT_EQ(form->forwarded, 0);
    form->setLmodified(false);
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Forward List");
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    kw::rt::clickButton(form.get(), "cmd_send");
    // The count goes up although the list was left with Cancel: representativesChosen() runs after
    // it closes with either answer, and has to look at the answer itself.
    EXPECT_EQ(form->forwarded, 1);
}

TEST_F(ProductList, ViewAllProductsTakesEachTaggedProductByItsKey)
{
    catalogList();
    open();
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        auto* list = f.findChild<QTreeWidget*>("lst_list");
        // Tagged as row 4, then row 2, yet added below as _X0002, then _X0004: products are taken
        // in row order, not in the order of tagging. Rows count from 1 and tree items from 0,
        // hence row - 1.
        for (int row : {4, 2}) {
            list->setCurrentItem(list->topLevelItem(row - 1));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->topLevelItem(row - 1)).center());
        }
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    kw::rt::clickButton(form.get(), "Cmd_long_bar1");
    ASSERT_EQ(form->added.size(), 2u);
    EXPECT_EQ(form->added[0].substr(0, 6), "_X0002");
    EXPECT_EQ(form->added[1].substr(0, 6), "_X0004");
    EXPECT_TRUE(taggedRowsOf(column("xxpickii1p", 1)).empty()); // the marks are gone
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F11"));
}

TEST_F(ProductList, TheSearchBoxListsTheMatchingProductsAndViewAllProductsShowsThemAll)
{
    searchable();
    catalogList();
    open();
    typeSearch("red shirt");
    // Words separated by a blank must all occur: RED CAP lacks SHIRT and BLUE SHIRT lacks RED, so
    // only RED SHIRT POLO is left. The caption repeats the words in capitals with the number
    // found.
    EXPECT_EQ(shown, (std::vector<std::string>{"_X0001"}));
    EXPECT_EQ(taggerCaption, "Search Results - RED SHIRT - 1");
    typeSearch("red,blue  shirt");
    // A comma gives alternatives, so this reads as RED or BLUE, together with SHIRT. RED CAP and
    // GREEN SHIRT each fail one half.
    EXPECT_EQ(shown, (std::vector<std::string>{"_X0001", "_X0002"}));
    // Both searches add to the same list, so _X0001, found twice, is in it twice.
    EXPECT_EQ(form->added, (std::vector<std::string>{"_X0001", "_X0001", "_X0002"}));
    EXPECT_EQ(form->nrecords(), 3);

    shown.clear();
    ui_->expectBox(kw::rt::answer::Ok, "There are no products found for ZEBRA");
    typeSearch("zebra");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form->nrecords(), 3);

    // The whole catalog again, as the older tag list: one product taken.
    int listed = 0;
    hook.expect("xxtagxxx", [&listed](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "View All Products");
        auto* list = f.findChild<QTreeWidget*>("lst_list");
        listed = list->topLevelItemCount();
        // Items count from 0, so this is the third row, _X0003.
        list->setCurrentItem(list->topLevelItem(2));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    kw::rt::clickButton(form.get(), "Cmd_long_bar1");
    EXPECT_EQ(listed, 4);
    ASSERT_EQ(form->added.size(), 4u);
    EXPECT_EQ(form->added[3].substr(0, 6), "_X0003");
}

TEST_F(ProductList, WithoutTheOrderWritingControlsTheFormIsNotAvailable)
{
    // Each pass takes out one class and registers them all again at the end, so the second pass
    // lacks only cmd_long_bar. The form is built here and not through open(), because create() has
    // to fail.
    for (const char* control : {"cnt_line_search", "cmd_long_bar"}) {
        SCOPED_TRACE(control);
        kw::core::programRuntime().registry.remove(control);
        auto lonely = std::make_unique<DemoProductList>();
        std::vector<Value> none;
        EXPECT_RT_ERROR(lonely->create(none), kw::rt::err::NotAvailable);
        kw::orders::registerOrders(kw::core::programRuntime().registry, kw::core::programRuntime().forms);
    }
}

} // namespace
} // namespace kw::test
