// The QEL size run on the demo installation: a new order's lines from the
// catalog screen (a polo on the 5-size scale, a towel on the 3-size one)
// shown in the size-run grid, sizes typed into its cells, and what the
// close leaves in the working lines and the stored order; the edition's
// line-discount keys and values around the grid; the header program.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/qel/programs/size_run_columns.h"
#include "editions/qel/programs/size_run_keys.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "orders/life_cycle/order_get.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the size-run grid through real forms and simulated mouse and key input, and checks the
// result in three places: the working lines, the grid itself and the order lines read back from
// disk. newOrderWithLines puts two items on a new order; sizeRun then opens the grid through the
// vendor hook, hands control to a callback while it is up, and releases it. The helpers share the
// working-line area and its record pointer, so a scan in one of them moves the row the next one
// sees. Global variables such as o_notsent, osizerun and fkeyidsc carry state between the programs
// and the checks.
class QelSizeRunScreen : public DemoRuntimeTest {
protected:
    // The base fixture has to be up before kwlsetup and ven_setup run, since both work on the
    // runtime it starts.
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::kwlsetup();
        kw::core::ven_setup();
        headerAnswersSave();
    }
    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    static kw::rt::WorkArea& itt() { return areas().at(kw::core::kWorkingLinesArea); }
    static Value text(const std::string& s) { return Value::character(s); }
    // A value that is not character text comes back as an empty string, so a numeric field passed
    // here would look blank. Numbers such as NZTU are read with number() instead.
    static std::string trim(const Value& v) { return v.isCharacter() ? kw::rt::trimmed(v.text()) : std::string{}; }

    // A new order for MAPLE GOLF CLUB with the polo and the towel.
    std::string newOrderWithLines()
    {
        // nrecno has to be in place before publicvals runs, and the customer's values have to be
        // loaded before orderget starts the order.
        kw::core::setPublic("nrecno", Value::numeric(2, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
        kw::orders::orderget(1);
        // The hook lives on this function's stack, so it must be taken off the form runner again
        // before the function returns.
        kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
        program().forms.setTestHook(&hook);
        // The expectation is registered before lin_edit is called, because the form opens and
        // closes inside that call.
        hook.expect("xxlinqel", [&](kw::rt::Form& f) {
            kw::lists::ole_listview& list = *kw::lists::listViewIn(*f.findChild<QWidget*>("cntProducts"));
            // List rows count from 1. Rows are picked by their key and not by position, so the
            // sort order of the catalog list does not matter.
            for (int r = 1; r <= list.rowCount(); ++r) {
                const std::string key = kw::rt::trimmed(list.cellText(r, list.columnPosition("PRIMARYKEY")));
                if (key == "_X0001" || key == "_X0003")
                    list.checker(r, 1, true);
            }
            kw::rt::clickButton(&f, "CntLinBase.cntOptions.Cmd_oc_ok1");
        });
        kw::core::callProcedure("lin_edit");
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        // The new order's id is what stored() later filters on; an empty one would mean that no
        // order was made.
        return trim(kw::core::globalValue("o_id"));
    }

    kw::rt::BrowseGrid* grid()
    {
        // The cast gives null when osizerun holds no grid object, which sizeRun reads as "not open
        // yet".
        return qobject_cast<kw::rt::BrowseGrid*>(kw::rt::toQObject(kw::core::globalValue("osizerun")));
    }
    // Runs the size run through the edition's ITT_EDIT; `inside` drives the grid
    // once it is open, then the grid is closed.
    void sizeRun(std::function<void()> inside)
    {
        bool ran = false;
        // Declared before it is assigned so that the lambda can name itself and queue itself
        // again. It captures this function's locals by reference, so it has to run while sizeRun
        // is still on the stack.
        std::function<void()> wait;
        wait = [&] {
            kw::rt::BrowseGrid* g = grid();
            if (!g || !g->isOpen()) {
                // A zero timer goes back through the event loop, which gives the hook's program
                // time to finish opening the grid before the next look.
                QTimer::singleShot(0, wait);
                return;
            }
            // Set before the callback runs, so the check at the end tells a grid that never opened
            // apart from a callback that failed.
            ran = true;
            inside();
            g->Release();
        };
        // Queued ahead of the hook call, because the grid is opened, driven and released within
        // that call; code placed after it would come too late to reach the grid.
        QTimer::singleShot(0, wait);
        // As the main screen's Size Run button asks the edition's library.
        std::vector<Value> none;
        kw::core::runHookAnswer("ITT_EDIT in " + kw::core::hookLibraryName(), none);
        EXPECT_TRUE(ran);
    }
    // The working row of a catalog line's item.
    static uint32_t itemRow(const std::string& catalog)
    {
        // The scan leaves the working area standing on the row it found, or at the end of the
        // table when there is none. Kind 2 is asked for as well as the item, because the open grid
        // adds rows of other kinds.
        for (itt().goTop(); !itt().eof(); itt().skip(1))
            if (trim(itt().value("x_id")) == catalog && trim(itt().value("zord")) == "2")
                return itt().recno();
        ADD_FAILURE() << "no item row for " << catalog;
        return 0;
    }
    int column(const std::string& field)
    {
        kw::rt::BrowseModel* m = grid()->model();
        // Matches the heading text. The size columns are headed by their position, so column("3")
        // is the third size whatever that size is called on the product's own scale.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString() == field)
                return c;
        ADD_FAILURE() << "no column " << field;
        return 0;
    }
    void typeInto(uint32_t recno, int col, const char* typed)
    {
        kw::rt::BrowseGrid* g = grid();
        // The record number is translated to the grid's row, since the two need not agree once
        // frame rows stand between the items.
        const QModelIndex idx = g->model()->index(g->model()->rowOf(recno), col);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(idx.isValid());
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the table widget.
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, g->table()->visualRect(idx).center());
        for (const char* p = typed; *p; ++p)
            QTest::keyClick(g->keyTarget(), *p);
        // Right moves on to the next cell, which takes the typed text out of the editor and makes
        // the status line describe the cell to the right. An empty text therefore just walks from
        // one cell to the next.
        QTest::keyClick(g->keyTarget(), Qt::Key_Right);
    }
    // The kinds of the working rows.
    static std::vector<std::string> kinds()
    {
        std::vector<std::string> out;
        // Collects "<zord> <x_id>" in table order and leaves the area at the end of the table, so
        // callers must position again before reading a field.
        for (itt().goTop(); !itt().eof(); itt().skip(1))
            out.push_back(trim(itt().value("zord")) + " " + trim(itt().value("x_id")));
        return out;
    }
    // The order's lines as the file holds them now: "<x_id> <nz1>/<nz2>/<nz3> <nztu>".
    std::vector<std::string> stored(const std::string& order)
    {
        // Reading a copy shows what has reached the disk, not what the open work area holds, and
        // leaves that area's position alone.
        const std::string copy = outside("XXDETAIL.dbf");
        std::filesystem::copy_file(native("data/QEL/XXDETAIL.dbf"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        // The memo file must travel under the same base name, or a table with memo fields could
        // not be opened from the copy.
        if (std::filesystem::exists(native("data/QEL/XXDETAIL.fpt")))
            std::filesystem::copy_file(native("data/QEL/XXDETAIL.fpt"), outside("XXDETAIL.fpt"),
                                       std::filesystem::copy_options::overwrite_existing);
        auto t = kw::rt::TableFile::open(copy, kw::rt::OpenMode::Shared, true);
        std::vector<std::string> out;
        for (uint32_t r = 1; r <= t->recordCount(); ++r) {
            t->go(r);
            // Deleted records are still in the file and are passed over, as are the lines of other
            // orders.
            if (t->deleted() || trim(t->value("O_ID")) != order)
                continue;
            // A blank size leaves nothing between the slashes: sizes 3 and 4 with no third give
            // "_X0001 3/4/ 7", where 7 is the units total.
            out.push_back(trim(t->value("X_ID")) + " " + trim(t->value("NZ1")) + "/" + trim(t->value("NZ2")) + "/" +
                          trim(t->value("NZ3")) + " " + std::to_string(static_cast<int>(t->value("NZTU").number())));
        }
        // Sorting keeps the comparison independent of the order in which the lines were written.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(QelSizeRunScreen, SizesTypedInTheGridReachTheStoredOrderLines)
{
    const std::string order = newOrderWithLines();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"2 _X0001", "2 _X0003"}));
    itt().go(itemRow("_X0003"));
    EXPECT_EQ(trim(itt().value("z_id")), "_Z0002") << "the towel keeps its own 3-size scale";
    std::vector<std::string> statuses;
    sizeRun([&] {
        // The column count follows the widest scale on the order: the polo's five sizes make 10
        // columns, although the towel uses only three of the five.
        EXPECT_EQ(grid()->model()->columnCount(), 2 + 5 + 3) << "style, colour, five sizes, units, price, total";
        EXPECT_GT(kinds().size(), 2u) << "the frame rows are built around the items";
        EXPECT_TRUE(kw::rt::keyBindings().isBound("ALT+F3")) << "an open order has the discount copy keys";
        EXPECT_FALSE(kw::core::globalFlag("fkeyidsc")) << "nothing copied yet";
        typeInto(itemRow("_X0001"), column("1"), "3");
        typeInto(itemRow("_X0001"), column("2"), "4");
        // The last key moved from size 2 to size 3, so this is the status of the polo's third
        // size.
        statuses.push_back(ui_->status());
        typeInto(itemRow("_X0003"), column("3"), "6");
        // Types nothing: clicking size 2 and pressing Right lands on size 3, whose status is taken
        // next. The 6 typed there before must survive the visit.
        typeInto(itemRow("_X0003"), column("2"), "");
        statuses.push_back(ui_->status());
        if (const char* folder = std::getenv("KW_SCREENSHOTS"))
            grid()->window()->grab().save(QString::fromUtf8(folder) + "/qel_size_run.png");
    });
    EXPECT_EQ(kinds(), (std::vector<std::string>{"2 _X0001", "2 _X0003"})) << "only the item rows stay";
    // 3 + 4 makes the polo's 7 units, and the towel's single 6 sits in its third size with the
    // first two blank.
    EXPECT_EQ(stored(order), (std::vector<std::string>{"_X0001 3/4/ 7", "_X0003 //6 6"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Size L", "Size BATH"}))
        << "the third size of each product's own scale";
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ALT+F3")) << "the keys go with the grid";
    EXPECT_FALSE(program().globals.exists("f3_idsc")) << "the size-run values go with the grid";

    // Shown again, the grid starts from the stored sizes.
    sizeRun([&] {
        itt().go(itemRow("_X0001"));
        EXPECT_EQ(trim(itt().value("nz1")), "3");
    });
    // Opening and closing without typing must write back the same sizes and totals.
    EXPECT_EQ(stored(order), (std::vector<std::string>{"_X0001 3/4/ 7", "_X0003 //6 6"}));
}

TEST_F(QelSizeRunScreen, ASentOrderIsShownButItsStoredLinesStayAsTheyWere)
{
    const std::string order = newOrderWithLines();
    // Saving comes first and the snapshot after it, so the two calls of stored() enclose nothing
    // but the size run on the sent order.
    kw::core::callProcedure("itemtsave", {Value::logical(false), Value::logical(true), Value::logical(true)});
    const std::vector<std::string> before = stored(order);
    kw::core::setPublic("o_notsent", Value::logical(false));
    sizeRun([&] {
        EXPECT_TRUE(grid()->readOnly());
        EXPECT_FALSE(kw::rt::keyBindings().isBound("ALT+F3")) << "a sent order gets no copy keys";
        // Whatever changes in the working lines meanwhile is not stored.
        itt().go(itemRow("_X0001"));
        // Were the close to store this row, the polo's line would start with "9/" and differ from
        // the snapshot.
        itt().replace("nz1", text(" 9"));
    });
    EXPECT_EQ(kinds(), (std::vector<std::string>{"2 _X0001", "2 _X0003"}));
    EXPECT_EQ(stored(order), before);
}

TEST_F(QelSizeRunScreen, TheColumnListFollowsTheWidestScaleWithinTheTable)
{
    // The last two cases are the limits: no sizes still gives one size column, and 99 stops at 30.
    // The trailing blank in each name keeps "nz3 " from matching inside "nz30 ".
    struct Case {
        int sizes;
        const char* last;
        const char* beyond;
    } cases[] = {{5, "nz5 ", "nz6 "}, {3, "nz3 ", "nz4 "}, {0, "nz1 ", "nz2 "}, {99, "nz30 ", "nz31 "}};
    for (const Case& c : cases) {
        const std::string list = kw::editions::qel::sizeRunColumns(c.sizes);
        EXPECT_NE(list.find(c.last), std::string::npos) << c.sizes;
        EXPECT_EQ(list.find(c.beyond), std::string::npos) << c.sizes;
    }
    const std::string five = kw::editions::qel::sizeRunColumns(5);
    EXPECT_NE(five.find("nz2 :5 :H=\"2\" :W=iwsz(2) :V=ivsz(2)"), std::string::npos);
    // rfind with position 0 tries only the start of the text, so this asks whether the list begins
    // with the style column.
    EXPECT_EQ(five.rfind("scode :R", 0), 0u);
}

TEST_F(QelSizeRunScreen, TheKeyProgramSetsAndClearsOnlyTheDiscountCopyKeys)
{
    // A binding outside the discount keys, there to show that clearing them does not sweep away
    // other keys.
    kw::rt::keyBindings().bind("F3", kw::rt::UiAction("WAIT WINDOW 'size copy'"));
    kw::core::setPublic("o_notsent", Value::logical(true));
    // The argument means "clear": false binds the keys and true removes them.
    std::vector<Value> set{Value::logical(false)}, clear{Value::logical(true)};
    kw::core::callProcedure("xxITOQel", set);
    for (std::string_view key : kw::editions::qel::kDiscountCopyKeys)
        EXPECT_TRUE(kw::rt::keyBindings().isBound(key)) << key;
    kw::core::callProcedure("xxITOQel", clear);
    for (std::string_view key : kw::editions::qel::kDiscountCopyKeys)
        EXPECT_FALSE(kw::rt::keyBindings().isBound(key)) << key;
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F3")) << "the cells' own copy keys are left alone";

    // F4 before any F3 copy: the hook's refusal, nothing changed.
    kw::core::callProcedure("xxItpQel", {Value::logical(true)});
    // Without an argument the program binds the keys too, which is why ALT+F4 has an action to
    // call below.
    kw::core::callProcedure("xxITOQel", {});
    kw::core::setPublic("oxspdpcnt2", Value::numeric(10, 2));
    kw::core::xxopen(kw::core::kWorkingLinesArea);
    areas().select(kw::core::kWorkingLinesArea);
    // Gives the paste an item row to stand on, so the refusal comes from the missing copy and not
    // from an empty table.
    itt().appendBlank();
    itt().replace("zord", text("2"));
    // The answer has to be lined up first, as the box comes up inside the key's action.
    ui_->expectBox(1, "");
    kw::rt::keyBindings().action("ALT+F4").callable();
    EXPECT_FALSE(kw::core::globalFlag("fkeyidsc"));
    kw::core::callProcedure("xxItpQel", {Value::logical(false)});
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ALT+F4"));
}

TEST_F(QelSizeRunScreen, TheHeaderProgramOpensTheHeaderFormOnTheField)
{
    newOrderWithLines();
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    program().forms.setTestHook(&hook);
    QString focus;
    hook.expect("xxhdrqel", [&](kw::rt::Form& f) {
        // Taken while the form is alive and compared after it has closed. The hook is given
        // "OXPONO" and the form carries the name in lower case.
        focus = f.property("Initial_SetFocus_Parm").toString();
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
    std::vector<Value> args{text("OXPONO"), Value::logical(true)};
    kw::core::runHookAnswer("HDR_EDIT in " + kw::core::hookLibraryName(), args);
    EXPECT_TRUE(hook.verify());
    program().forms.setTestHook(nullptr);
    EXPECT_EQ(focus.toStdString(), "oxpono");
}

} // namespace
} // namespace kw::test
