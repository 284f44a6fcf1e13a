/*
 * Checks that the Qt menu bar, its drop-down menus and the shortcut menu mirror the menu model and
 * send choices back to it. Model changes reach the bar on a later turn of the event loop, so tests
 * call processEvents before reading it again. Conditions are different: a changed flag announces
 * nothing, and shows only once the bar is entered or a popup opens. Menus that block their caller
 * are operated by a callback set up before the call.
 */
#include "qt_fixture.h"

#include "runtime/ui/qt_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

class QtMenuTest : public QtUiTest {
protected:
    void SetUp() override
    {
        QtUiTest::SetUp();
        // Installed after the base SetUp, which resets the UI state.
        setCommandRunner([this](const std::string& c) { commands.push_back(c); });
        setExpressionEvaluator([this](const std::string& e) { return flags[e]; });
    }
    void TearDown() override
    {
        // Detach the window first: the base TearDown replaces the Ui that qt points to, and the
        // window itself outlives that step.
        qt->setMainWindow(nullptr);
        QtUiTest::TearDown();
    }
    // Finds a pad by the stored upper-case name, or gives null. Look it up again after a model
    // change instead of keeping the pointer, as the bar may have been refilled.
    QAction* padAction(const char* name)
    {
        for (QAction* a : window.menuBar()->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    QStringList padTexts()
    {
        QStringList t;
        for (QAction* a : window.menuBar()->actions())
            t << a->text();
        return t;
    }

    QMainWindow window;
    std::vector<std::string> commands;
    std::map<std::string, bool> flags;
};

} // namespace

TEST(QtMenuText, AccessKeysBecomeAmpersands)
{
    // The key text follows a tab, which Qt shows as the shortcut column. An ampersand already in
    // the prompt is doubled so Qt draws it literally: Fish & \<Chips becomes Fish && &Chips. The
    // leading backslash that disables an item is left out of the text.
    EXPECT_EQ(qtMenuText("F\\<ind", "CTRL+F"), QStringLiteral("F&ind\tCTRL+F"));
    EXPECT_EQ(qtMenuText("Find \\<Again  ^G", ""), QStringLiteral("Find &Again  ^G"));
    EXPECT_EQ(qtMenuText("Fish & \\<Chips", ""), QStringLiteral("Fish && &Chips"));
    EXPECT_EQ(qtMenuText("\\Off", ""), QStringLiteral("Off"));
}

TEST_F(QtMenuTest, BarFollowsTheModelAndConditionsAreEvaluatedOnOpening)
{
    menus().definePad(kSystemMenu, "_Find", "F\\<ind  ^F", {"CTRL+F", "", "xxfind_open", "", "", "", false});
    menus().onSelectionPad(kSystemMenu, "_Find", "DO xxfind WITH 1");
    menus().definePad(kSystemMenu, "tag", "\\<Tag");
    menus().definePopup("tagpop");
    menus().defineBar("tagpop", 1, "Tag \\<All", {"CTRL+A", "", "lalltagged", "Tag every row", "", "", false});
    menus().defineBar("tagpop", 2, "\\-");
    menus().defineBar("tagpop", 3, "\\<Untag All");
    menus().onPad(kSystemMenu, "tag", "tagpop");
    menus().onSelectionPopup("tagpop", "DO tagging WITH BAR()");
    // The pads already exist at this point, so attaching the window has to build the bar from the
    // current model.
    qt->setMainWindow(&window);
    window.show();

    // A pad shows its prompt alone, although CTRL+F is set as its key; a popup's bar does get its
    // key appended, as checked below.
    EXPECT_EQ(padTexts(), (QStringList{"F&ind  ^F", "&Tag"}));
    QAction* find = padAction("_FIND");
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isEnabled());

    // The find dialog opens: the pad turns off when the bar is next used.
    flags["xxfind_open"] = true;
    // Stands in for the mouse reaching the bar, which is what makes it ask the pad conditions
    // again.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window.menuBar(), &enter);
    EXPECT_FALSE(find->isEnabled());
    flags["xxfind_open"] = false;
    QCoreApplication::sendEvent(window.menuBar(), &enter);
    EXPECT_TRUE(find->isEnabled());
    find->trigger();
    EXPECT_EQ(commands, std::vector<std::string>{"DO xxfind WITH 1"});

    // A popup's bars are evaluated each time it opens.
    QMenu* tag = padAction("TAG")->menu();
    ASSERT_TRUE(tag);
    // Searches by bar number on every call, so it still works if opening the menu replaces its
    // actions.
    auto barAction = [tag](int n) -> QAction* {
        for (QAction* a : tag->actions())
            if (a->property("bar").toInt() == n)
                return a;
        return nullptr;
    };
    flags["lalltagged"] = true;
    tag->popup(QPoint(0, 0));
    ASSERT_TRUE(barAction(1));
    EXPECT_EQ(barAction(1)->text(), QStringLiteral("Tag &All\tCTRL+A"));
    EXPECT_EQ(barAction(1)->statusTip(), QStringLiteral("Tag every row"));
    EXPECT_FALSE(barAction(1)->isEnabled());
    EXPECT_TRUE(barAction(3)->isEnabled());
    EXPECT_TRUE(tag->actions().at(1)->isSeparator());
    tag->hide();
    flags["lalltagged"] = false;
    tag->popup(QPoint(0, 0));
    EXPECT_TRUE(barAction(1)->isEnabled());
    // Bar 3 has no command of its own, so the popup's command is the one recorded.
    barAction(3)->trigger();
    // An open menu keeps Escape even while a binding holds it.
    keyBindings().bind("ESC", UiAction(std::function<void()>([] {})));
    QTest::keyClick(tag, Qt::Key_Escape);
    EXPECT_FALSE(tag->isVisible());
    EXPECT_EQ(commands.back(), "DO tagging WITH BAR()");

    // A menu program's change shows on the next turn of the event loop;
    // a pad may redefine itself from its own command.
    menus().onSelectionPad(
        kSystemMenu, "_Find", UiAction(std::function<void()>([] {
            menus().definePad(kSystemMenu, "_Find", "F\\<ind \"abc\"", {"CTRL+F", "", {}, "", "", "", false});
        })));
    QCoreApplication::processEvents();
    // The pad is redefined while its own action is still being triggered, so the bar must not be
    // rebuilt until that call has returned.
    padAction("_FIND")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(padTexts(), (QStringList{"F&ind \"abc\"", "&Tag"}));

    menus().pushMenu();
    menus().clearMenu();
    QCoreApplication::processEvents();
    EXPECT_TRUE(padTexts().isEmpty());
    menus().popMenu();
    QCoreApplication::processEvents();
    EXPECT_EQ(padTexts().size(), 2);
}

TEST_F(QtMenuTest, ShortcutMenuAtTheMouse)
{
    const std::vector<PopupItem> items = {{"\\<Open", "", true, true, false},
                                          {"\\-", "", false, false, true},
                                          {"\\<Delete", "DEL", false, false, false},
                                          {"\\<Print", "", true, false, false}};
    QString boldText;
    // Starts as true so that the check below fails if the callback never reads the disabled item.
    bool deleteEnabled = true;
    // popupMenu does not return until the menu closes, so the callback must be waiting beforehand.
    // It picks index 3, and the result is 4 because positions count from 1 and include the
    // separator.
    whenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&](QWidget* w) {
                  auto* menu = static_cast<QMenu*>(w);
                  const auto actions = menu->actions();
                  boldText = actions.at(0)->font().bold() ? actions.at(0)->text() : QString();
                  deleteEnabled = actions.at(2)->isEnabled();
                  menu->setActiveAction(actions.at(3));
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    EXPECT_EQ(ui().popupMenu(items), 4);
    EXPECT_EQ(boldText, QStringLiteral("&Open"));
    EXPECT_FALSE(deleteEnabled);

    // Closing the menu from code counts as no choice and gives 0.
    whenShown([] { return QApplication::activePopupWidget(); }, [](QWidget*) { ui().closePopupMenu(); });
    EXPECT_EQ(ui().popupMenu(items), 0);

    // ACTIVATE POPUP through the Qt menu runs the chosen bar.
    menus().definePopup("lvmenu");
    menus().defineBar("lvmenu", 1, "\\<Open");
    menus().defineBar("lvmenu", 2, "\\<Sort");
    menus().onSelectionBar("lvmenu", 2, "DO lvsort");
    // Index 1 is the second action, which is bar 2; its own command runs before activatePopup
    // returns.
    whenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [](QWidget* w) {
                  auto* menu = static_cast<QMenu*>(w);
                  menu->setActiveAction(menu->actions().at(1));
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    EXPECT_EQ(menus().activatePopup("lvmenu"), 2);
    EXPECT_EQ(commands, std::vector<std::string>{"DO lvsort"});
}
