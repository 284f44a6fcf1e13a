// The behaviour every list screen shares, on a demo tag screen over the
// order list pair: Find and Find Again, tagging by click, by the right
// mouse button and all at once, the enabling of the buttons, the window
// title, and what opening and closing leave behind.
#include "order_list_fixture.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the demo screen with real key and mouse events and checks the result in the list cursor,
// the globals and the widgets. A case hands runScreen a step that runs while the screen is open;
// the step has to close the screen with a button, and what closing leaves behind is checked after
// runScreen returns. The helpers count rows from 1, like xxor, and let pending events run after
// input so that the next check sees its effect. Expected boxes are queued before the input that
// brings them up.
class ListScreen : public OrderListTest {
protected:
    static QTreeWidget* list(kw::rt::Form& f) { return f.findChild<QTreeWidget*>("lstXxo"); }
    static QPushButton* button(kw::rt::Form& f, const char* name) { return f.findChild<QPushButton*>(name); }
    static QString findStatus(kw::rt::Form& f) { return f.findChild<QLabel*>("lblFindStatus")->text(); }
    // Types into the Find box and leaves it for the list.
    static void find(kw::rt::Form& f, const char* typed)
    {
        // The box takes the focus first because the search starts when the focus leaves it; no
        // Enter or button is involved.
        auto* box = f.findChild<QLineEdit*>("txtQscan");
        box->setFocus();
        QTest::keyClicks(box, typed);
        list(f)->setFocus();
        QApplication::processEvents();
    }
    static void findAgain() { kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("CTRL+G")); }
    static QPoint rowPoint(kw::rt::Form& f, int row)
    {
        // The point is in viewport coordinates, which is why click() sends the event to the
        // viewport and not to the list itself.
        return list(f)->visualItemRect(list(f)->topLevelItem(row - 1)).center();
    }
    static void click(kw::rt::Form& f, int row, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(list(f)->viewport(), b, m, rowPoint(f, row));
        QApplication::processEvents();
    }
    std::vector<std::string> tagged()
    {
        std::vector<std::string> out;
        // A tagged row reads ->10005 and so on: skipping the marker's two characters and taking
        // five gives the order number. This needs the list by order, where the number comes first.
        for (const std::string& t : column("xxorders", "f1"))
            if (t.rfind("->", 0) == 0)
                out.push_back(t.substr(2, 5));
        return out;
    }
};

TEST_F(ListScreen, OpensSortedAndTitledAndGivesEverythingBackOnClose)
{
    runScreen([&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(f.windowTitle(), "Tag Orders to Print - Sorted by Order Number");
        // Sorted by column 4, the order number, as the fixture's preference for t09 says, and
        // reversed by the design's descending flag.
        EXPECT_EQ(column("xxorders", "f4"), (std::vector<std::string>{"10005", "10003", "10002", "10001"}));
        EXPECT_EQ(f.findChild<QLineEdit*>("txtArrPrompt")->text(), "Order  Customer");
        EXPECT_EQ(f.findChild<QLineEdit*>("txtNoo")->text().trimmed(), "4");
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F2"));
        EXPECT_TRUE(globals().exists("sab_scrnam"));
        EXPECT_FALSE(button(f, "cmdPrint")->isEnabled()) << "nothing tagged yet";
        kw::rt::clickButton(&f, "cmdClose");
    });
    // Closing leaves 2 in oc; the Print button in the tagging case below leaves 1.
    EXPECT_EQ(whole("oc"), 2);
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+G"));
    EXPECT_FALSE(globals().exists("sab_scrnam"));
    EXPECT_FALSE(kw::rt::menus().popMenu()) << "the menu bar was given back";
    EXPECT_EQ(menus, std::vector<std::string>{"XEsocQEL"});
}

TEST_F(ListScreen, FindsAndFindsAgainWithCtrlG)
{
    runScreen([&](kw::rt::Form& f) {
        activate(f);
        // The mask 101 searches columns 1 and 3. Row 1 is 10005 and row 2 is 10003, so both
        // contain 1000 and Find Again moves on by one row.
        find(f, "1000");
        EXPECT_EQ(whole("xxor"), 1);
        EXPECT_EQ(findStatus(f), "Ctrl+G - Find Next: 1000");
        EXPECT_EQ(f.findChild<QLineEdit*>("txtQscan")->text(), "") << "the Find box is emptied";
        EXPECT_EQ(f.property("qscanf2").toString(), "1000");
        findAgain();
        EXPECT_EQ(whole("xxor"), 2);

        // A key typed with "-" is looked for as "_" and capitals; column 3
        // holds the order keys.
        find(f, "-dm1000a4");
        EXPECT_EQ(column("xxorders", "f4")[static_cast<size_t>(whole("xxor") - 1)], "10002");
        ui_->expectBox(1, "was not found again");
        findAgain();
        EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+G")) << "Ctrl+G rests until the next hit";
        EXPECT_EQ(findStatus(f), "");
        EXPECT_FALSE(globals().exists("gcthismessage"));

        // A miss keeps nothing armed and says so.
        ui_->expectBox(1, "not found");
        find(f, "nowhere");
        EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+G"));
        kw::rt::clickButton(&f, "cmdClose");
    });
}

TEST_F(ListScreen, TagsByClickRangeAndAllButNeverADisabledRow)
{
    // A leading backslash makes the row a disabled one. It also sorts above the digits, so in
    // descending order this row comes first and the others move down by one.
    order("_DM1000A5", "_DM100001", "\\10006", kw::rt::julianFromYmd(2026, 5, 1));
    runScreen([&](kw::rt::Form& f) {
        activate(f);
        // Rows: \10006, 10005, 10003, 10002, 10001.
        click(f, 2);
        EXPECT_EQ(tagged(), std::vector<std::string>{"10005"});
        EXPECT_TRUE(button(f, "cmdPrint")->isEnabled());
        click(f, 2);
        EXPECT_EQ(tagged(), std::vector<std::string>{});
        EXPECT_FALSE(button(f, "cmdPrint")->isEnabled());

        // The first right-click starts a range and the second closes it: rows 3 to 5 are tagged,
        // including row 4, which was not clicked.
        click(f, 3, Qt::RightButton);
        click(f, 5, Qt::RightButton);
        EXPECT_EQ(tagged(), (std::vector<std::string>{"10003", "10002", "10001"}));
        // A right-click and a Shift+right-click change nothing and start an
        // untag range at the second row.
        click(f, 2, Qt::RightButton);
        click(f, 4, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_EQ(tagged(), (std::vector<std::string>{"10003", "10002", "10001"}));
        // The untag range started at row 4 now ends at row 5, so 10002 and 10001 lose their marker
        // and 10003 in row 3 keeps its own.
        click(f, 5, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_EQ(tagged(), std::vector<std::string>{"10003"});

        kw::rt::clickButton(&f, "cmd_untag_all");
        EXPECT_EQ(tagged(), std::vector<std::string>{});
        kw::rt::clickButton(&f, "cmd_tag_all");
        EXPECT_EQ(tagged(), (std::vector<std::string>{"10005", "10003", "10002", "10001"}));
        EXPECT_EQ(column("xxorders", "f1").front().substr(0, 6), "\\10006");
        // The disabled row takes no marker from a click either, so its text still starts with the
        // backslash.
        click(f, 1);
        EXPECT_EQ(column("xxorders", "f1").front().substr(0, 6), "\\10006");

        kw::rt::clickButton(&f, "cmdPrint");
    });
    EXPECT_EQ(whole("oc"), 1);
}

TEST_F(ListScreen, AnEmptyListDisablesTheListAndItsButtons)
{
    // Emptied before the screen opens, since the list is queried from the headers at that point.
    area(9).zap();
    runScreen([&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(f.findChild<QLineEdit*>("txtNoo")->text().trimmed(), "0");
        EXPECT_FALSE(list(f)->isEnabled());
        for (const char* name : {"cmdPrint", "cmd_tag_all", "cmd_untag_all"})
            EXPECT_FALSE(button(f, name)->isEnabled()) << name;
        EXPECT_TRUE(button(f, "cmdClose")->isEnabled());
        ui_->expectBox(1, "not found");
        find(f, "10001");
        kw::rt::clickButton(&f, "cmdClose");
    });
}

} // namespace
} // namespace kw::test
