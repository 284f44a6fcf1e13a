#pragma once
// The steps of a QEL order on the real screens, as a representative takes
// them from the main screen, by keys: the customer picked from the list by
// the arrow keys and Return, New Order through its header screen (the order
// type's list opened by its access key, the row taken by the arrow keys and
// Return, Save by its access key), Line Items through the catalog screen
// (products ticked by the space bar, OK), the sizes typed into the size-run
// grid (Tab from cell to cell, Escape closes it). Each step queues what the
// form test hook does on the screens it opens, then chooses the command on
// the program's menu bar by its access keys or presses the button.
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kw::test::qel_order {

// The access key of a menu prompt ("\\<" before it), as Qt takes it.
inline Qt::Key accessKey(const std::string& prompt)
{
    const kw::rt::PromptParts parts = kw::rt::parsePrompt(prompt);
    EXPECT_GE(parts.accessIndex, 0) << prompt << " has an access key";
    if (parts.accessIndex < 0)
        return Qt::Key_unknown;
    return static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(parts.text[parts.accessIndex])));
}

inline void activate(QWidget& w);

// A command of the QEL menu bar chosen by keys on the program's menu bar:
// Alt and the pad's access key open its menu, the command's access key
// chooses it.
inline void menuCommand(const char* popup, const std::string& prompt)
{
    QMainWindow* frame = kw::core::desktopFrame();
    ASSERT_NE(frame, nullptr);
    const kw::rt::MenuBar& bar = kw::rt::menus().menu(kw::rt::kSystemMenu);
    const auto pad = std::find_if(bar.pads.begin(), bar.pads.end(), [&](const auto& p) {
        return kw::rt::upperAscii(p.popup) == kw::rt::upperAscii(popup);
    });
    ASSERT_NE(pad, bar.pads.end()) << "no pad opens " << popup;
    activate(*frame);
    QTest::keyClick(frame, accessKey(pad->prompt), Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt opened the menu of " << pad->prompt;
    QTest::keyClick(menu, accessKey(prompt));
}

inline void activate(QWidget& w)
{
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << w.objectName().toStdString();
}

// A button's access key (Alt and its letter) on an active form: the button
// goes down at once and clicks as it comes up again, a moment later.
inline void pressAccessKey(QWidget& form, Qt::Key letter)
{
    activate(form);
    QTest::keyClick(&form, letter, Qt::AltModifier);
    std::vector<QPointer<QAbstractButton>> pressed;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->isDown())
            pressed.emplace_back(b);
    ASSERT_EQ(pressed.size(), 1u) << "one button has the access key";
    for (int i = 0; i < 500 && pressed[0] && pressed[0]->isDown(); ++i)
        QTest::qWait(10);
}

// Moves to row `row` (1 is the first) of a list by key and takes it.
inline void takeRowByKey(QTreeWidget& list, int row)
{
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Home);
    for (int r = 1; r < row; ++r)
        QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
}

// Pick a Customer: the customer at `row` of the list, taken by key; the
// list holds `customers` rows, by name, `first` the first of them.
inline void pickCustomer(kw::rt::FormTestHook& hook, int row, int customers, std::string first)
{
    hook.expect("xxp08xxx", [row, customers, first](kw::rt::Form& f) {
        activate(f);
        auto* list = f.findChild<QTreeWidget*>("lstXxn");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), customers);
        EXPECT_EQ(list->topLevelItem(0)->text(0).left(static_cast<int>(first.size())).toStdString(), first);
        takeRowByKey(*list, row);
    });
    menuCommand("c_pop", "\\<Pick a Customer");
}

// The code list of a picker on a header (xxpckxxx): row `row` taken by
// the arrow keys and Return, or 0 to leave it by Escape.
inline void pickCode(kw::rt::FormTestHook& hook, int row)
{
    hook.expect("xxpckxxx", [row](kw::rt::Form& list) {
        activate(list);
        auto* rows = list.findChild<QTreeWidget*>("lst_list");
        ASSERT_NE(rows, nullptr);
        ASSERT_GE(rows->topLevelItemCount(), row);
        rows->setFocus();
        if (row == 0) {
            QTest::keyClick(rows, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(rows, Qt::Key_Home);
        for (int r = 1; r < row; ++r)
            QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
    });
}

// New Order: its header screen opens on the order type, which must be
// filled in, and offers its code list at once; left by Cancel, a plain Save
// is refused while the type is blank; the type is then picked by key from
// the list (row `typeRow`) and Save closes the header. Answers the order
// type's code as the header holds it.
inline std::string newOrder(kw::rt::FormTestHook& hook, kw::rt::ScriptedUi& ui, int typeRow)
{
    std::string type;
    hook.expect("xxhdrqel", [&hook, &ui, &type, typeRow](kw::rt::Form& f) {
        // The order type takes the focus as the header comes up.
        pickCode(hook, 0);
        const size_t waiting = hook.pending();
        QApplication::setActiveWindow(&f);
        for (int i = 0; i < 200 && hook.pending() == waiting; ++i)
            QTest::qWait(10);
        ASSERT_LT(hook.pending(), waiting) << "the order types were offered";
        EXPECT_TRUE(kw::rt::trimmed(kw::core::globalText("oxotpcode")).empty()) << "a new order has no type yet";
        ui.expectBox(kw::rt::answer::Ok, "an order type");
        pressAccessKey(f, Qt::Key_S); // Save
        ASSERT_FALSE(f.isHidden()) << "a header without an order type is not saved";

        // The order type's lookup button by its access key.
        pickCode(hook, typeRow);
        pressAccessKey(f, Qt::Key_T);
        type = kw::rt::trimmed(kw::core::globalText("oxotpcode"));
        EXPECT_FALSE(type.empty()) << "an order type was picked";
        pressAccessKey(f, Qt::Key_S);
        EXPECT_TRUE(f.isHidden()) << "Save closed the header";
    });
    menuCommand("o_pop", "\\<New Order");
    return type;
}

// Line Items: the catalog screen (its list holds `catalogRows` products),
// the given products ticked by the space bar as the arrow keys go down the
// list, OK by its access key.
inline void lineItems(kw::rt::FormTestHook& hook, const std::vector<std::string>& products, int catalogRows)
{
    hook.expect("xxlinqel", [products, catalogRows](kw::rt::Form& f) {
        activate(f);
        kw::lists::ole_listview& list = *kw::lists::listViewIn(*f.findChild<QWidget*>("cntProducts"));
        ASSERT_EQ(list.rowCount(), catalogRows) << "the demo catalog";
        auto* rows = f.findChild<QWidget*>("cntProducts")->findChild<QTableView*>();
        ASSERT_NE(rows, nullptr);
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 1; r <= list.rowCount(); ++r) {
            ASSERT_EQ(list.highlightedRow(), r) << "the arrow keys move down the products";
            const std::string key = kw::rt::trimmed(list.cellText(r, list.columnPosition("PRIMARYKEY")));
            if (std::find(products.begin(), products.end(), key) != products.end())
                QTest::keyClick(rows, Qt::Key_Space);
            QTest::keyClick(rows, Qt::Key_Down);
        }
        pressAccessKey(f, Qt::Key_O); // OK
        EXPECT_TRUE(f.isHidden()) << "OK closed the catalog screen";
    });
    menuCommand("o_pop", "\\<Line Items");
}

// The item rows (catalog line keys) of the working lines.
inline std::vector<std::string> itemLines()
{
    std::vector<std::string> keys;
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        if (!itt.deleted() && kw::rt::trimmed(itt.value("zord").text()) == "2")
            keys.push_back(kw::rt::trimmed(itt.value("x_id").text()));
    return keys;
}

// A button of the main screen's toolbar, reached by Tab (round the
// screen's panes and toolbar) and pressed by the space bar.
inline void pressToolbarButton(kw::rt::Form& main, const char* name)
{
    auto* button = main.findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr) << name;
    activate(main);
    ASSERT_TRUE(button->isEnabled()) << name << " is offered";
    for (int i = 0; i < 100 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button) << "Tab reaches " << name;
    QTest::keyClick(button, Qt::Key_Space);
}

// Quantities typed into the size-run grid: for each catalog line, one per
// size of its scale in order (0 leaves the cell as it is).
using Sizes = std::vector<std::pair<std::string, std::vector<int>>>;

inline kw::rt::BrowseGrid* sizeRunGrid()
{
    return qobject_cast<kw::rt::BrowseGrid*>(kw::rt::toQObject(kw::core::globalValue("osizerun")));
}

// The working row of a catalog line's item; 0 when there is none.
inline uint32_t itemRow(const std::string& catalog)
{
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    const uint32_t here = itt.recno();
    uint32_t found = 0;
    for (itt.goTop(); !itt.eof() && !found; itt.skip(1))
        if (kw::rt::trimmed(itt.value("x_id").text()) == catalog && kw::rt::trimmed(itt.value("zord").text()) == "2")
            found = itt.recno();
    itt.go(here);
    return found;
}

// The grid's column under the heading `title`, or -1.
inline int gridColumn(kw::rt::BrowseGrid& g, const std::string& title)
{
    for (int c = 0; c < g.model()->columnCount(); ++c)
        if (g.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString() == title)
            return c;
    return -1;
}

// A key pressed on the grid, where its keys go.
inline void press(kw::rt::BrowseGrid& g, Qt::Key key) { QTest::keyClick(g.keyTarget(), key); }

// The cursor moved on by Tab onto a cell further on: Tab passes over the
// cells and rows that may not be entered, and goes on to the next row at
// the end of one.
inline void moveTo(kw::rt::BrowseGrid& g, uint32_t recno, int column)
{
    for (int i = 0; i < 200 && !(g.currentRecno() == recno && g.currentColumn() == column && g.cellEntered()); ++i)
        press(g, Qt::Key_Tab);
    ASSERT_EQ(g.currentRecno(), recno) << "the cursor reached the row";
    ASSERT_EQ(g.currentColumn(), column) << "the cursor reached the cell";
    ASSERT_TRUE(g.cellEntered());
}

// One item row's quantities, each typed into its size cell, which is left
// by Tab.
inline void typeRow(kw::rt::BrowseGrid& g, const std::string& catalog, const std::vector<int>& quantities)
{
    const uint32_t recno = itemRow(catalog);
    ASSERT_NE(recno, 0u) << "no line for " << catalog;
    const int first = gridColumn(g, "1");
    ASSERT_GE(first, 0) << "the grid has size columns";
    for (size_t i = 0; i < quantities.size(); ++i) {
        if (quantities[i] == 0)
            continue;
        moveTo(g, recno, first + static_cast<int>(i));
        QTest::keyClicks(g.keyTarget(), QString::number(quantities[i]));
        press(g, Qt::Key_Tab);
    }
}

// Size Run from the main screen's toolbar, reached by Tab and pressed by
// the space bar: the grid opens on the order's lines, the quantities go in
// by key, Escape closes it (the size run saves the lines with their totals
// as it closes).
inline void sizeRun(kw::rt::Form& main, const Sizes& sizes)
{
    auto* button = main.findChild<QWidget*>("cmd_ord_size_run");
    ASSERT_NE(button, nullptr);
    // The main screen takes the keys again once the screens before it closed.
    activate(main);
    ASSERT_TRUE(button->isEnabled()) << "Size Run is offered for an order with lines";
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        kw::rt::BrowseGrid* g = sizeRunGrid();
        if (ran || !g || !g->isOpen())
            return;
        ran = true;
        poll.stop();
        for (const auto& [catalog, quantities] : sizes)
            typeRow(*g, catalog, quantities);
        press(*g, Qt::Key_Escape);
    });
    poll.start();
    pressToolbarButton(main, "cmd_ord_size_run");
    EXPECT_TRUE(ran) << "the size-run grid opened";
    EXPECT_EQ(sizeRunGrid(), nullptr) << "the grid closed";
}

// Whatever the Ui showed that says a part is "not available": boxes, wait
// windows and status texts.
inline std::vector<std::string> notAvailableShown(const kw::rt::ScriptedUi& ui)
{
    std::vector<std::string> seen;
    auto check = [&](const std::string& text) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("not available") != std::string::npos)
            seen.push_back(text);
    };
    for (const auto& box : ui.shown())
        check(box.text);
    for (const auto& wait : ui.waitWindows())
        check(wait.text);
    for (const auto& status : ui.statusHistory())
        check(status);
    return seen;
}

} // namespace kw::test::qel_order
