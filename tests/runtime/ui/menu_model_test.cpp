/*
 * Drives the menu model through a scripted Ui: pads, popups and bars are defined through menus(),
 * conditions are answered from a map, and commands are collected in a list instead of being run. A
 * typical test defines an item, chooses it by shortcut, pad, bar or popup, and then looks at what
 * the list gained. Popup choices have to be queued on the scripted Ui before the call that opens
 * the menu; with nothing queued, the menu reports 0.
 */
#include "ui_fixture.h"

#include "runtime/ui/shortcut_menu.h"
#include "runtime/value/error.h"

using namespace kw::rt;
using kw::rt::test::UiTest;

namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        recordCommands();
        // Conditions are looked up by their exact text, and operator[] adds a missing one as
        // false, so an item stays enabled until a test sets its flag.
        setExpressionEvaluator([this](const std::string& e) {
            evaluated.push_back(e);
            return flags[e];
        });
    }
    std::map<std::string, bool> flags;
    // Condition texts in the order they were asked, so a test can check how often a condition was
    // evaluated and that blank ones did not get here.
    std::vector<std::string> evaluated;

    // Gives the names as the model stores them, in bar order: a pad defined as _Find comes back as
    // _FIND.
    std::vector<std::string> padNames(const std::string& menu = kSystemMenu)
    {
        std::vector<std::string> names;
        for (const auto& p : menus().menu(menu).pads)
            names.push_back(p.name);
        return names;
    }
};

} // namespace

TEST(MenuPrompt, AccessKeysAndDisabledMark)
{
    struct Case {
        const char* prompt;
        const char* text;
        int access;
        bool disabled;
    };
    // The access value is an index into the stripped text, or -1 for none: in F\<ind the marker
    // goes and the i lands at 1. A leading backslash disables, but in \<Find it belongs to the
    // access marker; \\<x has both, so it is disabled with its key at 0. A marker with no
    // character after it is dropped.
    const Case cases[] = {
        {"F\\<ind  ^F", "Find  ^F", 1, false}, {"\\<Find", "Find", 0, false}, {"Find \\<Again", "Find Again", 5, false},
        {"\\Disabled", "Disabled", -1, true},  {"\\\\<x", "x", 0, true},      {"Plain", "Plain", -1, false},
        {"End\\<", "End", -1, false},
    };
    for (const auto& c : cases) {
        const PromptParts p = parsePrompt(c.prompt);
        EXPECT_EQ(p.text, c.text) << c.prompt;
        EXPECT_EQ(p.accessIndex, c.access) << c.prompt;
        EXPECT_EQ(p.disabled, c.disabled) << c.prompt;
    }
}

TEST_F(MenuTest, PadsWithConditionsCommandsAndShortcuts)
{
    menus().definePad(kSystemMenu, "_Find", "F\\<ind  ^F", {"CTRL+F", "", "xxfind_open", "", "", "", false});
    menus().definePad(kSystemMenu, "_FindAgain", "Find \\<Again  ^G",
                      {"ctrl+g", "", "NOT TYPE('gcSearchString') == 'C'", "", "", "", false});
    // The pad was defined as _Find: names match without regard to case, as do shortcut keys
    // further down.
    menus().onSelectionPad(kSystemMenu, "_find", "DO xxfind WITH 1");
    int again = 0;
    menus().onSelectionPad(kSystemMenu, "_FINDAGAIN", UiAction(std::function<void()>([&] { ++again; })));

    // The condition is evaluated each time it is asked, so it can flip
    // while the pad exists.
    EXPECT_TRUE(menus().isPadEnabled(kSystemMenu, "_Find"));
    flags["xxfind_open"] = true;
    // A true condition must block the shortcut as well as the direct choice. The list checked
    // below holds a single command, so neither refused attempt ran anything.
    EXPECT_FALSE(menus().isPadEnabled(kSystemMenu, "_Find"));
    EXPECT_FALSE(menus().dispatchShortcut("CTRL+F"));
    EXPECT_FALSE(menus().choosePad(kSystemMenu, "_Find"));
    flags["xxfind_open"] = false;
    EXPECT_TRUE(menus().dispatchShortcut("CTRL+F"));
    EXPECT_EQ(commands, std::vector<std::string>{"DO xxfind WITH 1"});

    flags["NOT TYPE('gcSearchString') == 'C'"] = true;
    EXPECT_FALSE(menus().dispatchShortcut("CTRL+G"));
    flags["NOT TYPE('gcSearchString') == 'C'"] = false;
    EXPECT_TRUE(menus().dispatchShortcut("CTRL+G"));
    EXPECT_EQ(again, 1);
    EXPECT_FALSE(menus().dispatchShortcut("CTRL+H"));

    // Redefining keeps the place and the command; the prompt changes.
    menus().definePad(kSystemMenu, "_Find", "F\\<ind \"abc\"", {"CTRL+F", "", {}, "", "", "", false});
    EXPECT_EQ(padNames(), (std::vector<std::string>{"_FIND", "_FINDAGAIN"}));
    EXPECT_EQ(menus().menu(kSystemMenu).pads[0].prompt, "F\\<ind \"abc\"");
    EXPECT_TRUE(menus().choosePad(kSystemMenu, "_Find"));
    // One command came from CTRL+F and one from this choosePad; Find Again runs a C++ function and
    // adds nothing to the list.
    EXPECT_EQ(commands.size(), 2u);

    // A pad placed before a named one.
    MenuItemOptions before;
    before.before = "_findagain";
    before.key = "ALT+R";
    menus().definePad(kSystemMenu, "h_pad", "\\<Range", before);
    EXPECT_EQ(padNames(), (std::vector<std::string>{"_FIND", "H_PAD", "_FINDAGAIN"}));
    EXPECT_EQ(menus().menu(kSystemMenu).pads[1].options.key, "ALT+R");
}

TEST_F(MenuTest, PopupsBarsAndActivation)
{
    menus().definePopup("sortcustom");
    menus().defineBar("sortcustom", 1, "By \\<Name", {"CTRL+N", "", {}, "", "", "", true});
    menus().defineBar("sortcustom", 2, "\\-");
    menus().defineBar("sortcustom", 3, "By \\<Date", {"", "", "lnodate", "", "", "", false});
    // Placed after bar 2, so the popup shows bars 1, 2, 4, 3. Position and bar number differ from
    // here on.
    menus().defineBar("sortcustom", 4, "By \\<City", {"", "", {}, "", "", "2", false});
    menus().onSelectionBar("sortcustom", 1, "DO sortname");
    menus().onSelectionPopup("sortcustom", "DO sortother WITH BAR()");

    const auto items = popupItemsOf(menus().popup("SORTCUSTOM"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].prompt, "By \\<Name");
    EXPECT_EQ(items[0].keyText, "CTRL+N");
    EXPECT_TRUE(items[0].bold);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].prompt, "By \\<City"); // AFTER 2
    EXPECT_TRUE(items[3].enabled);

    scripted->expectMenu(1, "By \\<Name");
    EXPECT_EQ(menus().activatePopup("sortcustom"), 1);
    // Position 4 on screen is bar 3, and activatePopup returns the bar number. Bar 3 has no
    // command of its own, so the popup's command runs.
    scripted->expectMenu(4);
    EXPECT_EQ(menus().activatePopup("sortcustom"), 3);
    EXPECT_EQ(commands, (std::vector<std::string>{"DO sortname", "DO sortother WITH BAR()"}));
    EXPECT_EQ(menus().activatePopup("sortcustom"), 0); // nothing chosen

    // Bars of a popup hung on a pad answer their shortcut keys.
    menus().definePad(kSystemMenu, "sort", "\\<Sort");
    menus().onPad(kSystemMenu, "sort", "sortcustom");
    EXPECT_TRUE(menus().dispatchShortcut("CTRL+N"));
    EXPECT_EQ(commands.size(), 3u);

    flags["lnodate"] = true;
    EXPECT_FALSE(menus().isBarEnabled("sortcustom", 3));
    EXPECT_FALSE(menus().chooseBar("sortcustom", 3));
    // An empty condition removes the old one. The lnodate flag is still true, so only the removal
    // can enable the bar again.
    menus().skipBar("sortcustom", 3, {});
    EXPECT_TRUE(menus().isBarEnabled("sortcustom", 3));

    menus().releaseBar("sortcustom", 4);
    EXPECT_EQ(menus().popup("sortcustom").bars.size(), 3u);
    // The sort pad still refers to this popup, so the shortcut search below must cope with a popup
    // that is gone.
    menus().releasePopup("sortcustom");
    EXPECT_FALSE(menus().hasPopup("sortcustom"));
    EXPECT_FALSE(menus().dispatchShortcut("CTRL+N"));
    try {
        menus().defineBar("sortcustom", 1, "x");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidArgument);
    }
}

TEST_F(MenuTest, PushAndPopTheWholeBar)
{
    menus().definePad(kSystemMenu, "file", "\\<File");
    menus().definePad(kSystemMenu, "edit", "\\<Edit");
    menus().pushMenu();
    menus().clearMenu();
    EXPECT_TRUE(padNames().empty());
    menus().definePad(kSystemMenu, "tag", "\\<Tag"); // what a menu program adds
    // The saved bars form a stack: FILE and EDIT lie at the bottom and TAG above them. Releasing
    // the tag pad afterwards must not touch the saved bar, and a third pop finds the stack empty
    // and returns false.
    menus().pushMenu();
    menus().releasePad(kSystemMenu, "tag");
    EXPECT_TRUE(menus().popMenu());
    EXPECT_EQ(padNames(), std::vector<std::string>{"TAG"});
    EXPECT_TRUE(menus().popMenu());
    EXPECT_EQ(padNames(), (std::vector<std::string>{"FILE", "EDIT"}));
    EXPECT_FALSE(menus().popMenu());

    // Two pads are on the bar, yet releasing it tells the listener once. The count stays at 1
    // after the next definePad because the listener was removed first.
    int told = 0;
    const int id = menus().addListener([&] { ++told; });
    menus().releaseMenu(kSystemMenu); // the system bar is emptied, not removed
    EXPECT_TRUE(menus().hasMenu(kSystemMenu));
    EXPECT_TRUE(padNames().empty());
    menus().removeListener(id);
    menus().definePad(kSystemMenu, "x", "x");
    EXPECT_EQ(told, 1);

    menus().defineMenu("frmmenu");
    menus().definePad("frmmenu", "a", "A");
    EXPECT_EQ(padNames("FRMMENU"), std::vector<std::string>{"A"});
    menus().releaseMenu("frmmenu");
    EXPECT_FALSE(menus().hasMenu("frmmenu"));
}

TEST_F(MenuTest, ConditionsWithoutEvaluatorAreNotAvailable)
{
    // Defining a pad with a condition still works without an evaluator; the error comes when the
    // condition is asked.
    setExpressionEvaluator({});
    menus().definePad(kSystemMenu, "p", "P", {"", "", "lflag", "", "", "", false});
    try {
        menus().isPadEnabled(kSystemMenu, "p");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NotAvailable);
    }
    // A C++ predicate needs no evaluator; a blank expression never disables.
    bool off = true;
    // The predicate reads the variable by reference at each query, so changing it flips the answer
    // without another skipPad.
    menus().skipPad(kSystemMenu, "p", UiCondition(std::function<bool()>([&] { return off; })));
    EXPECT_FALSE(menus().isPadEnabled(kSystemMenu, "p"));
    off = false;
    EXPECT_TRUE(menus().isPadEnabled(kSystemMenu, "p"));
    menus().skipPad(kSystemMenu, "p", "   ");
    EXPECT_TRUE(menus().isPadEnabled(kSystemMenu, "p"));
}

TEST_F(MenuTest, ShortcutMenusFromRows)
{
    const std::vector<ShortcutMenuRow> rows = {
        {"\\<Open order", "DO openorder", {}, "", true},
        {"\\-", {}, {}, "", false},
        {"\\<Delete", {}, "lsent", "DEL", false},
        {"\\<Print", {}, {}, "", false},
    };
    flags["lsent"] = true;
    scripted->expectMenu(1);
    auto c = showShortcutMenu(rows, "DO defaultcmd");
    EXPECT_EQ(c.row, 1);
    EXPECT_TRUE(c.ran);
    // Read these items before the next menu is shown, since they refer to the latest recorded one.
    const auto& shown = scripted->shown().back().items;
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].bold);
    EXPECT_TRUE(shown[1].separator);
    EXPECT_FALSE(shown[2].enabled);
    EXPECT_EQ(shown[2].keyText, "DEL");
    // One entry means that the condition was asked once for this menu and that rows without a
    // condition did not reach the evaluator.
    EXPECT_EQ(evaluated, std::vector<std::string>{"lsent"});

    scripted->expectMenu(4); // a row without a command runs the default
    c = showShortcutMenu(rows, "DO defaultcmd");
    EXPECT_TRUE(c.ran);
    // Choosing a row with neither its own command nor a default runs nothing, so ran is false
    // although a row was picked.
    scripted->expectMenu(4);
    EXPECT_FALSE(showShortcutMenu(rows).ran);
    EXPECT_EQ(showShortcutMenu(rows, "DO defaultcmd").row, 0); // nothing chosen
    EXPECT_EQ(showShortcutMenu({}, "DO defaultcmd").row, 0);
    EXPECT_EQ(commands, (std::vector<std::string>{"DO openorder", "DO defaultcmd"}));
}
