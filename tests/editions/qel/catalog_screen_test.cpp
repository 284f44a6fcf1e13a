// The catalog line-entry screen on the demo installation with a small
// catalog: its layout over a few sizes, picking styles by ticking them,
// check all and its count-down, the wand (found, not orderable, not found,
// bar code), Delete 0's, node properties by type, and the positions kept
// from one opening to the next.
#include "classes/base_controls/grd_base.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/catalog_screen/catalog_layout.h"
#include "editions/qel/catalog_screen/catalog_program.h"
#include "editions/qel/catalog_screen/frm_linqel.h"
#include "editions/qel/hook_library/qel_library.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/orders_list/orders_area.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "runtime/ui/tree/tree_view.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::editions::qel::frm_linqel;
using kw::rt::Value;

Value text(const std::string& s) { return Value::character(s); }

// The layout is a plain calculation from rectangles to rectangles, so it is tested without a form
// or tables.
TEST(CatalogLayout, PlacesEveryPaneFromTheSplitters)
{
    using namespace kw::editions::qel;
    constexpr int m = kCatalogMargin;
    for (const QSize size : {QSize(1000, 680), QSize(1600, 900), QSize(640, 480)}) {
        SCOPED_TRACE(size.width());
        CatalogPlaces p;
        p.container = size;
        // Only the position along the moving direction counts in a splitter's input: x for the
        // vertical bar, y for the other two. The remaining values are deliberately off, and the
        // layout has to replace them. At 1000 by 680 the vertical bar keeps x 200, but its top 40
        // and height 100 give way to the margin and the full height.
        p.vertical = QRect(size.width() / 5, 40, 5, 100);
        p.horizontal = QRect(0, size.height() / 2, 300, 5);
        p.treeSplitter = QRect(0, size.height() * 3 / 5, 100, 5);
        p.logo = QSize(32, 32);
        p.labelHeight = 32;
        p.searchHeight = 26;
        p.gridHeight = 60;
        p.availabilityLabelHeight = 18;
        p.optionsTop = size.height() - 47;
        const CatalogLayout l = layOutCatalog(p);
        ASSERT_TRUE(l.valid);
        // The bars are 5 thick, so the right column starts 5 after the vertical bar, at 205 for a
        // width of 1000.
        const int vRight = p.vertical.x() + 5;
        EXPECT_EQ(l.vertical, QRect(p.vertical.x(), m, 5, size.height() - 2 * m));
        // The horizontal bar starts at the right column but is given the container's whole width:
        // at 1000 it starts at 205 and is still 1000 wide.
        EXPECT_EQ(l.horizontal, QRect(vRight, p.horizontal.y(), size.width(), 5));
        EXPECT_EQ(l.treeSplitter, QRect(m, p.treeSplitter.y(), p.vertical.x() - m, 5));
        EXPECT_EQ(l.logo.topLeft(), QPoint(3 * m, m));
        // The label takes what the logo leaves and ends 5 before the vertical bar, whatever the
        // margin is. With the bar at 200 its right end is 195.
        EXPECT_EQ(l.label, QRect(3 * m + 32 + 2 * m, m, p.vertical.x() - m - 5 - 32 - 4 * m, 32));
        EXPECT_EQ(l.search, QRect(m, m + 32, p.vertical.x() - m, 26));
        // The tree ends at its splitter, the picture starts below it and
        // ends with the vertical bar.
        EXPECT_EQ(l.tree.top(), m + 32 + 26 + m);
        // The sum of y and height is used because bottom() of a QRect is one less than the edge.
        // The same convention explains the minus 1 where right() is checked below.
        EXPECT_EQ(l.tree.y() + l.tree.height(), p.treeSplitter.y());
        EXPECT_EQ(l.picture,
                  QRect(m, p.treeSplitter.y() + 5, p.vertical.x() - m, size.height() - 2 * m - p.treeSplitter.y() - 5));
        // Products, the availability label and grid fill the right column
        // down to the horizontal bar; the line items end 50 and the margin
        // above the bottom.
        EXPECT_EQ(l.products.x(), vRight);
        EXPECT_EQ(l.products.right(), size.width() - m - 1);
        // The column is stacked upwards from the horizontal bar. At height 680 the bar is at 340;
        // a grid that keeps its 60 starts at 280, the label of 18 starts at 262, and the products
        // end there.
        EXPECT_EQ(l.grid.y() - 18, l.products.y() + l.products.height());
        EXPECT_EQ(l.grid.y() + l.grid.height(), p.horizontal.y());
        EXPECT_EQ(l.availabilityLabel.topLeft(), QPoint(p.vertical.x() + 6 * m, l.grid.y() - 18));
        EXPECT_EQ(l.lineItems, QRect(vRight, p.horizontal.y() + 5, l.products.width(),
                                     size.height() - p.horizontal.y() - 5 - m - kOptionsSpace));
        EXPECT_EQ(l.productsCaption, QRect(0, 0, l.products.width(), kCatalogCaptionHeight));
        // The prompt follows the vertical bar sideways and the option buttons downwards. At 1000
        // by 680 that is x 220 and, with the options at 633, y 648.
        EXPECT_EQ(l.prompt.topLeft(), QPoint(p.vertical.x() + 20, p.optionsTop + 15));
    }
    CatalogPlaces none;
    none.container = QSize(0, 500);
    EXPECT_FALSE(layOutCatalog(none).valid) << "a container of width 0 moves nothing";
}

// Opens the real screen on a small catalog and one order, _ORD1. A test puts working lines in
// place first, then passes a step to open(), which runs it against the form.
class CatalogScreen : public DemoRuntimeTest {
protected:
    std::vector<std::string> ownTables() const override { return {"data/QEL/xxlines.dbf"}; }

    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // Window positions go to a file in the test's own home directory, so they outlast a
        // closing of the screen within one test without touching the user's settings.
        kw::mainwindow::useWindowSettingsFile(home_ + "/window.ini");
        kw::core::setPublic("gcvenid", text("QEL"));
        // The trailing blanks are intended: the title is expected without them.
        kw::core::setPublic("nxname", text("Alpha Sports   "));
        kw::core::setPublic("o_id", text("_ORD1"));
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(kw::core::kVendorArea);
        // These two fields set up the wand, F11 as its key and x_id as the field it reads. The
        // tests use the F11 binding to tell whether the wand is on.
        ven.replace("vscan", text("F11"));
        ven.replace("vscanfld", text("x_id"));
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        struct Style {
            const char *key, *style, *colour, *type, *names, *barCode;
            bool pick;
        };
        // Three of the four styles are orderable. Two are colours of the same style TA1, so the
        // products list has three rows while the tree has two style nodes. _XOLD has its pick flag
        // off and must appear in neither, although the wand can still find it.
        const Style styles[] = {
            {"_XTA1", "TA1", "RED", "TOP", "Tops", "+100001", true},
            {"_XTA2", "TA1", "BLUE", "TOP", "Tops", "+100002", true},
            {"_XCP1", "CP1", "BLACK", "CAP", "Caps", "+200001", true},
            {"_XOLD", "OLD", "GREY", "CAP", "Caps", "+900001", false},
        };
        for (const Style& s : styles)
            row(kw::core::kCatalogLinesArea, {{"x_id", text(s.key)},
                                              {"scode", text(s.style)},
                                              {"ccode", text(s.colour)},
                                              {"stcode", text(s.type)},
                                              {"stnames", text(s.names)},
                                              {"lin_bcode", text(s.barCode)},
                                              {"sherlock", text(std::string(s.style) + " " + s.colour)},
                                              {"z_id", text("_Z0002")},
                                              {"xlz2", Value::logical(true)},
                                              {"lin_pick", Value::logical(s.pick)}});
    }
    void TearDown() override
    {
        // The keyboard buffer is shared by the whole program, so keys left over from a wand test
        // would be read by the next one.
        kw::rt::keyboard().clearTypeahead();
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    uint32_t row(int area, const std::vector<std::pair<std::string, Value>>& values)
    {
        kw::rt::WorkArea& w = kw::rt::workAreas().at(area);
        // The appended record becomes the current one, so the replaces that follow fill it. The
        // flush then writes it out before the screen reads the table.
        const uint32_t n = w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        w.flush();
        return n;
    }
    uint32_t line(const char* key, const char* style, double units)
    {
        // The value 2 in zord makes this an item row; lines() counts only such rows. The item id
        // is made from the product key, so _XTA1 becomes _I_XTA1, and two lines for the same key
        // would share an id.
        return row(kw::core::kWorkingLinesArea, {{"o_id", text("_ORD1")},
                                                 {"i_id", text(std::string("_I") + key)},
                                                 {"zord", text("2")},
                                                 {"x_id", text(key)},
                                                 {"scode", text(style)},
                                                 {"ccode", text("RED")},
                                                 {"nztu", Value::numeric(units, 0)}});
    }
    // The item rows of the working lines, "<x_id>" each, in table order.
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        // Goes by record number, so deleted rows turn up and have to be skipped by hand. The loop
        // also moves the record pointer of the shared area, so a caller must position it again
        // before reading a field.
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            if (!itt.deleted() && kw::rt::trimmed(itt.value("zord").text()) == "2")
                out.push_back(kw::rt::trimmed(itt.value("x_id").text()));
        }
        return out;
    }
    void open(kw::rt::FormTestHook::Step step, std::vector<Value> args = {})
    {
        // The step has to be queued before doForm, which opens the form it is meant for. Arguments
        // go on to the form; a single true opens it as coming from the size runs.
        hook.expect("xxlinqel", std::move(step));
        kw::rt::DoFormOptions o;
        o.args = std::move(args);
        program().forms.doForm("xxlinqel", o);
    }
    static kw::lists::ole_listview& products(kw::rt::Form& f)
    {
        // Neither pointer is checked, so this may be used only while the form is open with its
        // products container in place.
        return *kw::lists::listViewIn(*f.findChild<QWidget*>("cntProducts"));
    }
    static QString count(kw::rt::Form& f, const char* strip)
    {
        return f.findChild<kw::mainwindow::cntordercaption*>(strip)->count()->text();
    }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(CatalogScreen, ARepresentativePicksStylesByTickingThem)
{
    // This line belongs to the order before the screen opens, so it has to be shown as ticked and
    // must survive when other ticks are taken off.
    line("_XCP1", "CP1", 2);
    open([this](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Catalogs - Alpha Sports");
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        for (const char* hidden : {"Cmd_Size_Runs", "Cmd_Del_Zeros", "Cmd_oc_cancel1"})
            EXPECT_TRUE(f.findChild<QWidget*>(hidden)->isHidden()) << hidden;
        EXPECT_FALSE(f.findChild<QWidget*>("Cmd_oc_ok1")->isHidden());
        // The tree: the root, the two style types, the styles under them.
        auto* tree = f.findChild<kw::rt::TreeView*>("oleTreeview");
        // One root, the types TOP and CAP, and the styles TA1 and CP1. OLD is also a CAP style but
        // is not orderable, so it adds no node.
        EXPECT_EQ(tree->nodes().count(), 1 + 2 + 2);
        EXPECT_GE(tree->nodes().find(kw::editions::qel::styleNodeKey("TOP", "TA1")), 0);
        // Every orderable line; the one the order holds is ticked.
        kw::lists::ole_listview& list = products(f);
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_EQ(count(f, "cntProductsCaption"), "3");
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "1");

        int style = 0;
        // The row is looked up by its key, so the test does not depend on the sort order of the
        // list.
        for (int r = 1; r <= 3; ++r)
            if (kw::rt::trimmed(list.cellText(r, list.columnPosition("PRIMARYKEY"))) == "_XTA2")
                style = r;
        // Rows count from 1, so 0 means not found. The test has to stop there because row 0 in
        // checker means all rows and would tick the whole list.
        ASSERT_GT(style, 0);
        // The highlighted product shows the availability of its sizes.
        list.setHighlightedRow(style);
        // The row-change handler is called directly after the highlight is set. It fills the grid
        // with one row for each size and keeps the same count in lavailability.
        static_cast<frm_linqel&>(f).afterrowchanged_(style);
        auto* grid = f.findChild<kw::classes::grd_list*>("Grd_avail");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(f.property("lavailability").toDouble(), 3);
        list.checker(style, 1, true);
        // The tick appends its line behind the existing one and sets saveitemt, which tells the
        // rest of the screen that there is something to save.
        EXPECT_EQ(lines(), (std::vector<std::string>{"_XCP1", "_XTA2"}));
        EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "2");
        auto* items = kw::lists::listViewIn(*f.findChild<QWidget*>("cntLineItems"));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->rowCount(), 2);
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        // The new line was appended last, so the last record is the one the tick added.
        itt.go(itt.reccount());
        EXPECT_TRUE(itt.value("newitem").logical()) << "a Cancel of the starter takes it out again";
        // Taking the tick off takes out what the tick added, not the
        // order's own line.
        list.checker(style, 1, false);
        EXPECT_EQ(lines(), (std::vector<std::string>{"_XCP1"}));

        // A search narrows the products; a click on a type node shows its styles.
        QMetaObject::invokeMethod(&f, "sherlock_", Q_ARG(QString, "BLUE"), Q_ARG(int, 0));
        // The zero marks the text as a typed search. Only _XTA2 has BLUE in its search text.
        EXPECT_EQ(products(f).rowCount(), 1);
        // A left click on a node of the tree shows what it holds.
        tree->applyExpansion();
        const QRect caps = tree->nodeRect(tree->nodes().find(kw::editions::qel::typeNodeKey("CAP")));
        // A node without a place on the screen would give an empty rectangle and the click would
        // hit something else, so the expansion is applied first and the place is checked.
        ASSERT_FALSE(caps.isEmpty());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, caps.center());
        EXPECT_EQ(products(f).rowCount(), 1) << "one orderable cap";
        // With 1 the text is taken as a node's key, here the type TOP. Its two orderable colours
        // are listed, and the type's name Tops heads the list in capitals.
        QMetaObject::invokeMethod(&f, "sherlock_", Q_ARG(QString, "_TTOP"), Q_ARG(int, 1));
        EXPECT_EQ(products(f).rowCount(), 2);
        EXPECT_EQ(f.findChild<kw::mainwindow::cntordercaption*>("cntProductsCaption")->caption()->text(), "TOPS");
        kw::rt::clickButton(&f, "CntLinBase.cntOptions.Cmd_oc_ok1");
    });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
}

TEST_F(CatalogScreen, CheckAllCountsDownAndAddsEveryProduct)
{
    open([this](kw::rt::Form& f) {
        ui_->clearWaitWindow();
        // The list of wait messages keeps growing during a test, so its length is noted and only
        // what comes after it is compared.
        const size_t before = ui_->waitWindows().size();
        // Row 0 stands for all rows.
        products(f).checker(0, 1, true);
        std::vector<std::string> shown;
        for (size_t i = before; i < ui_->waitWindows().size(); ++i)
            shown.push_back(ui_->waitWindows()[i].text);
        // The number shown is what is still to do, including the product being added, so three
        // products count 3, 2, 1 and no 0 appears.
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"Adding Products...3", "Adding Products...2", "Adding Products...1"}));
        EXPECT_EQ(lines().size(), 3u);
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "3");
        products(f).checker(0, 1, false);
        EXPECT_TRUE(lines().empty()) << "uncheck all walks the same rows";
        f.Release();
    });
}

TEST_F(CatalogScreen, TheWandAddsWhatItFindsAndSaysWhenACodeIsUnknown)
{
    struct Case {
        const char* typed;
        const char* box; // the message expected, or none
        std::vector<std::string> after;
    };
    // The cases build on each other: after holds all the order's lines at that point, not only
    // what the case added. A full read is nine characters and Enter, so xta1 is typed with five
    // blanks. It is expected to match _XTA1, which leaves the capitals and the leading underscore
    // to the scan.
    const std::vector<Case> cases = {
        {"xta1     {ENTER}", nullptr, {"_XTA1"}},
        {"xold     {ENTER}", nullptr, {"_XTA1"}}, // not orderable: nothing, no message
        {"xzz9     {ENTER}", "not in the product database", {"_XTA1"}},
        {"xt", "not in the product database", {"_XTA1"}}, // a wand that stops: code 0 pads the rest
    };
    open([&](kw::rt::Form& f) {
        auto& screen = static_cast<frm_linqel&>(f);
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F11"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            kw::rt::keyboard().type(c.typed);
            // The box must be announced before the scan, because the scan shows it and waits for
            // the answer, here 1 for OK.
            if (c.box)
                ui_->expectBox(1, c.box);
            screen.scan_x_id();
            EXPECT_EQ(lines(), c.after);
            EXPECT_TRUE(kw::rt::keyBindings().isBound("F11")) << "the wand is on again";
        }
        // A bar code: found and orderable adds; unknown is ignored silently.
        EXPECT_EQ(screen.property("lin_bcode_length").toInt(), 20);
        // Six digits, thirteen blanks and Enter are 20 keys, the length checked above. The catalog
        // stores the code as +200001, so the scan has to match it although no plus is typed.
        kw::rt::keyboard().type("200001" + std::string(13, ' ') + "{ENTER}");
        screen.scan_lin_bcode();
        EXPECT_EQ(lines(), (std::vector<std::string>{"_XTA1", "_XCP1"}));
        kw::rt::keyboard().type("555555" + std::string(13, ' ') + "{ENTER}");
        screen.scan_lin_bcode();
        EXPECT_EQ(lines().size(), 2u);
        // A catalog without bar codes: the bar-code scan reads nothing.
        screen.setProperty("lin_bcode_length", 0);
        // Keys are left waiting on purpose. If the scan returned after reading them, the line
        // count alone would not show it, so the buffer is checked as well.
        kw::rt::keyboard().type("200001");
        screen.scan_lin_bcode();
        EXPECT_EQ(lines().size(), 2u);
        EXPECT_FALSE(kw::rt::keyboard().empty()) << "no key taken";
        kw::rt::keyboard().clearTypeahead();
        f.Release();
    });
    // The binding belongs to the program and not to the form. Left in place, F11 would call a
    // screen that no longer exists.
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F11")) << "off when the screen closes";
}

TEST_F(CatalogScreen, DeleteZerosTakesEveryItemWithoutUnits)
{
    // Units are 2, 0, 1, 0 and 4, so the second and fourth lines must go. _XCP2 is not in the
    // catalog but has units and must stay, which shows that the units decide and not the product.
    line("_XTA1", "TA1", 2);
    line("_XTA2", "TA1", 0);
    line("_XCP1", "CP1", 1);
    line("_XOLD", "OLD", 0);
    line("_XCP2", "CP1", 4);
    open([this](kw::rt::Form& f) {
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "5");
        EXPECT_TRUE(f.findChild<QWidget*>("Cmd_Del_Zeros")->isEnabled());
        // Message box answers follow the usual numbers: 7 is No and 6 is Yes.
        ui_->expectBox(7, "Zero Quantity");
        static_cast<frm_linqel&>(f).deleteZeros();
        EXPECT_EQ(lines().size(), 5u) << "No deletes nothing";
        ui_->expectBox(6, "Zero Quantity");
        static_cast<frm_linqel&>(f).deleteZeros();
        EXPECT_EQ(lines(), (std::vector<std::string>{"_XTA1", "_XCP1", "_XCP2"}));
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "3");
        // Deleting counts as a change: the answer is set to OK and saveitemt asks for a save. The
        // screen stays open, and the button goes off because no line without units is left.
        EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
        EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
        EXPECT_FALSE(f.findChild<QWidget*>("Cmd_Del_Zeros")->isEnabled());
        EXPECT_FALSE(f.isReleased());
        f.Release();
    });
}

TEST_F(CatalogScreen, SizeRunsSavesTheLinesAndRunsTheEditor)
{
    // The order's header is saved with the lines; the header save itself
    // is the order library's and stands aside here.
    int headerSaves = 0;
    kw::core::addProcedure("ordersave", [&headerSaves](kw::rt::ProcedureCall&) {
        ++headerSaves;
        return Value::logical(true);
    });
    line("_XTA1", "TA1", 2);
    line("_XCP1", "CP1", 0);
    // The hook list only names hooks; the library set here is where the name is looked up. Both
    // are needed before the screen can reach the editor.
    program().registry.setHookLibrary(kw::editions::qel::kQelLibrary);
    // The vendor's hook list: the size-run editor is in force.
    program().globals.dimension(kw::core::kHookListName, 1, 0, kw::rt::VarScope::Public);
    program().globals.setElement(kw::core::kHookListName, 1, 0, text("ITT_EDIT"));
    int edited = 0;
    // Starts as true, so the check below can pass only if the editor ran and found the wand off.
    bool wandDuringEdit = true;
    program().registry.addProgram("xxIteQel", [&](kw::rt::ProcedureCall&) {
        ++edited;
        wandDuringEdit = kw::rt::keyBindings().isBound("F11");
        return Value::logical(true);
    });
    open([&](kw::rt::Form& f) {
        auto& screen = static_cast<frm_linqel&>(f);
        // Set by hand in place of an edit, so that sizeRuns has changed lines to save before it
        // starts the editor.
        kw::core::setGlobal("saveitemt", Value::logical(true));
        screen.sizeRuns();
        EXPECT_EQ(edited, 1);
        EXPECT_FALSE(wandDuringEdit) << "the wand is off while the editor runs";
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F11"));
        EXPECT_FALSE(kw::core::globalFlag("saveitemt")) << "the lines are saved";
        EXPECT_EQ(headerSaves, 1) << "with the header, whose totals match them";
        EXPECT_EQ(count(f, "cntLineItemsCaption"), "2");
        // The order's stored lines hold both.
        if (!kw::rt::workAreas().used(kw::core::kOrderLinesArea))
            kw::core::xxopen(kw::core::kOrderLinesArea);
        kw::rt::WorkArea& dtl = kw::rt::workAreas().at(kw::core::kOrderLinesArea);
        int stored = 0;
        // The table also holds other orders' lines and may hold deleted ones, so records are
        // filtered by order id. Each match adds 1 through the bool.
        for (uint32_t r = 1; r <= dtl.reccount(); ++r) {
            dtl.go(r);
            stored += !dtl.deleted() && kw::rt::trimmed(dtl.value("o_id").text()) == "_ORD1";
        }
        EXPECT_EQ(stored, 2);
        // makeok2allfalse: no earlier OK To All choice is copied again.
        kw::core::setPublic("cfsizes", text("S5"));
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        itt.go(1);
        itt.replace("ok2all", Value::logical(true));
        screen.makeok2allfalse();
        EXPECT_FALSE(program().globals.exists("cfsizes"));
        // The method may move the record pointer while it goes through the lines, so the first one
        // is selected again before reading.
        itt.go(1);
        EXPECT_FALSE(itt.value("ok2all").logical());
        f.Release();
    });
}

TEST_F(CatalogScreen, CancelAsksOnlyAfterChangesAndTheSizeRunStartDisablesIt)
{
    open([](kw::rt::Form& f) {
        static_cast<frm_linqel&>(f).cancel();
        EXPECT_TRUE(f.isReleased()) << "nothing changed: no question";
    });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    open([this](kw::rt::Form& f) {
        // Makes the order look changed, which is what brings up the question. The answer 7 is No:
        // the form stays open and the wand must be working again.
        kw::core::setGlobal("saveitemt", Value::logical(true));
        ui_->expectBox(7, "Are you sure you want to Cancel");
        static_cast<frm_linqel&>(f).cancel();
        EXPECT_FALSE(f.isReleased());
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F11"));
        f.Release();
    });
    open(
        [](kw::rt::Form& f) {
            EXPECT_TRUE(f.property("lfromsizerun").toBool());
            EXPECT_FALSE(f.findChild<QWidget*>("Cmd_Size_Runs")->isEnabled());
            EXPECT_FALSE(f.findChild<QWidget*>("Cmd_oc_cancel1")->isEnabled());
            // Opening the screen may already have set these counts, so they are cleared to start
            // from a known state.
            for (const char* counter : {"lpictures", "lavailability", "lprice", "lmsrp"})
                f.setProperty(counter, 0);
            EXPECT_EQ(static_cast<frm_linqel&>(f).resultText(), "    ");
            f.setProperty("lpictures", 2);
            f.setProperty("lprice", 1);
            // The text has a fixed place for pictures, availability, price and msrp, in that
            // order, with a blank where the count is 0. Two pictures and one price give a sign in
            // places 1 and 3: the sign shows that there is something, not how much.
            EXPECT_EQ(static_cast<frm_linqel&>(f).resultText(), "@ * ");
            f.Release();
        },
        {Value::logical(true)});
}

TEST_F(CatalogScreen, NodePropertiesKeepTheirType)
{
    open([](kw::rt::Form& f) {
        auto& screen = static_cast<frm_linqel&>(f);
        const QString node = QString::fromStdString(kw::editions::qel::typeNodeKey("CAP"));
        struct Case {
            const char* name;
            Value value;
        };
        // One value of each kind the properties are tried with. The ampersand must come back as it
        // was, and the number has to keep its two decimals.
        const Case cases[] = {
            {"label", text("Caps & Hats")},
            {"count", Value::numeric(12.25, 2)},
            {"open", Value::logical(true)},
            {"since", Value::date(kw::rt::julianFromYmd(2026, 3, 1))},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            screen.setnodeprop(node, c.name, c.value);
            // Written in small letters and read in capitals, so names must match without regard to
            // case.
            const Value back = screen.getnodeprop(node, QString::fromLatin1(c.name).toUpper());
            EXPECT_EQ(back.kind(), c.value.kind());
            // Kinds were compared just above, so comparing the values as text is enough here and
            // one line serves all four.
            EXPECT_EQ(kw::rt::valueText(back, kw::rt::settings()), kw::rt::valueText(c.value, kw::rt::settings()));
        }
        screen.setnodeprop(node, "label", text("Caps"));
        EXPECT_EQ(screen.getnodeprop(node, "LABEL").text(), "Caps") << "replaced, not appended";
        EXPECT_EQ(screen.getnodeprop(node, "nosuch").text(), "");
        // The screen set this property itself when it built the tree. It must still be there after
        // the writes above.
        EXPECT_EQ(screen.getnodeprop(node, "STCODE").text(), "CAP");
        f.Release();
    });
}

TEST_F(CatalogScreen, ReopensAsItWasLeft)
{
    const std::string prompt = kw::core::vc_id_path() + "\\yylin.mem";
    EXPECT_FALSE(kw::rt::fileExists(prompt));
    int left = 0, top = 0, treeTop = 0;
    open([&](kw::rt::Form& f) {
        auto& screen = static_cast<frm_linqel&>(f);
        EXPECT_TRUE(f.findChild<QCheckBox*>("chkPrompt")->isChecked()) << "ticked on a first start";
        f.findChild<QCheckBox*>("chkPrompt")->setChecked(false);
        // Positions are taken from the size of the screen, so they lie within the allowed ranges
        // on a display of another size too.
        const int w = screen.base()->width(), h = screen.base()->height();
        screen.verticalSplitter()->setLeft(w / 4);
        screen.horizontalSplitter()->setTop(h * 3 / 5);
        screen.treeSplitter()->setTop(h / 2);
        screen.Resize();
        // Read back after Resize and not taken from the values set above, because the layout has
        // the last word on where the bars stand.
        left = screen.verticalSplitter()->left();
        top = screen.horizontalSplitter()->top();
        treeTop = screen.treeSplitter()->top();
        // The bars stay within their ranges.
        screen.verticalSplitter()->setLeft(w - 20);
        EXPECT_LE(screen.verticalSplitter()->left(), static_cast<int>(w * 0.3));
        // Put back because closing stores the current position, and the checks below expect the
        // earlier one.
        screen.verticalSplitter()->setLeft(left);
        // bottom() is one less than the edge, so the added 1 gives the line where the tree
        // splitter starts.
        EXPECT_EQ(screen.findChild<QWidget*>("oleTreeview")->geometry().bottom() + 1, treeTop);
        f.Release();
    });
    EXPECT_TRUE(kw::rt::fileExists(prompt));
    kw::rt::SettingsStore& store = kw::mainwindow::windowSettings();
    const std::string base = "SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\";
    // Positions are stored as text, each under its own bar's name, so the numbers are converted
    // before the comparison.
    EXPECT_EQ(store.readString(base + "VerticalLineSplitter", "Left"), std::to_string(left));
    EXPECT_EQ(store.readString(base + "HorizontalLineSplitter", "Top"), std::to_string(top));
    EXPECT_EQ(store.readString(base + "HorizontalLineTreeViewSplitter", "Top"), std::to_string(treeTop));
    EXPECT_TRUE(store.readString(base + "LineItemScreen", "Height").has_value());
    // A new form reads the positions from the same settings file. The pixel values can be compared
    // directly because both openings have the same size.
    open([&](kw::rt::Form& f) {
        auto& screen = static_cast<frm_linqel&>(f);
        EXPECT_FALSE(f.findChild<QCheckBox*>("chkPrompt")->isChecked());
        EXPECT_EQ(screen.verticalSplitter()->left(), left);
        EXPECT_EQ(screen.horizontalSplitter()->top(), top);
        EXPECT_EQ(screen.treeSplitter()->top(), treeTop);
        f.Release();
    });
}

} // namespace
} // namespace kw::test
