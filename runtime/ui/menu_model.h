#pragma once
// Menus as the platform keeps them: menu bars of pads, popups of bars, each
// with a prompt ("\<" marks the access key), a shortcut key and its text, a
// disabling condition and an action. Menu programs build them through the
// definition calls below; the Qt side shows them (qt_menu.h).
#include "runtime/ui/command_runner.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {

inline constexpr const char* kSystemMenu = "_MSYSMENU";

// Clauses shared by DEFINE PAD and DEFINE BAR.
struct MenuItemOptions {
    std::string key;     // KEY label, e.g. "CTRL+F"; empty for none
    std::string keyText; // text shown beside the prompt; the label when empty
    UiCondition skipFor; // SKIP FOR: disabled while it holds
    std::string message; // MESSAGE: status-line text while highlighted
    std::string before;  // BEFORE pad name / bar number (as text)
    std::string after;   // AFTER pad name / bar number (as text)
    bool bold = false;   // STYLE "B"
};

struct MenuItem {
    std::string name;   // pad name, or the bar number as text
    std::string prompt; // as defined, with "\<" and a leading "\" kept
    MenuItemOptions options;
    UiAction action;   // ON SELECTION PAD / BAR
    std::string popup; // ON PAD ... ACTIVATE POPUP (pads only)

    bool separator() const { return prompt == "\\-"; }
};

// A prompt taken apart: "F\<ind" shows "Find" with access key 'F'; a
// prompt that starts with "\" (other than "\<" and "\-") shows disabled.
struct PromptParts {
    std::string text;
    int accessIndex = -1; // index into text, -1 for none
    bool disabled = false;
};
PromptParts parsePrompt(const std::string& prompt);

struct Popup {
    std::string name;
    std::vector<MenuItem> bars;
    UiAction onSelection; // ON SELECTION POPUP: for bars without their own
};

struct MenuBar {
    std::string name;
    std::vector<MenuItem> pads;
};

// One row of a shortcut menu as shown: prompt already evaluated.
struct PopupItem {
    std::string prompt; // with "\<" still in it
    std::string keyText;
    bool enabled = true;
    bool bold = false;
    bool separator = false;
};

class MenuSystem {
public:
    MenuSystem();

    // DEFINE MENU name BAR (the system bar exists from the start).
    void defineMenu(const std::string& menu);
    // DEFINE PAD pad OF menu PROMPT prompt ...; redefining keeps the
    // pad's place, its action and popup unless new ones are given.
    void definePad(const std::string& menu, const std::string& pad, const std::string& prompt,
                   MenuItemOptions options = {});
    // ON PAD pad OF menu ACTIVATE POPUP popup.
    void onPad(const std::string& menu, const std::string& pad, const std::string& popup);
    // ON SELECTION PAD pad OF menu action.
    void onSelectionPad(const std::string& menu, const std::string& pad, UiAction action);

    // DEFINE POPUP name [SHORTCUT]; redefining empties it.
    void definePopup(const std::string& popup);
    // DEFINE BAR n OF popup PROMPT prompt ...; "\-" is a separator.
    void defineBar(const std::string& popup, int bar, const std::string& prompt, MenuItemOptions options = {});
    void onSelectionBar(const std::string& popup, int bar, UiAction action);
    void onSelectionPopup(const std::string& popup, UiAction action);

    // SET SKIP OF PAD / BAR: replaces the disabling condition.
    void skipPad(const std::string& menu, const std::string& pad, UiCondition condition);
    void skipBar(const std::string& popup, int bar, UiCondition condition);

    // RELEASE PAD / BAR / POPUPS / MENUS. Releasing the system bar empties it.
    void releasePad(const std::string& menu, const std::string& pad);
    void releaseBar(const std::string& popup, int bar);
    void releasePopup(const std::string& popup);
    void releaseMenu(const std::string& menu);
    // SET SYSMENU TO: every pad of the bar removed.
    void clearMenu(const std::string& menu = kSystemMenu);

    // PUSH MENU / POP MENU: the whole bar saved and restored; pop returns
    // false when nothing was pushed.
    void pushMenu(const std::string& menu = kSystemMenu);
    bool popMenu(const std::string& menu = kSystemMenu);

    bool hasMenu(const std::string& menu) const;
    bool hasPopup(const std::string& popup) const;
    const MenuBar& menu(const std::string& menu) const;
    const Popup& popup(const std::string& popup) const;

    // Enabled: prompt not marked disabled and the condition does not hold,
    // evaluated now.
    static bool isEnabled(const MenuItem& item);
    bool isPadEnabled(const std::string& menu, const std::string& pad) const;
    bool isBarEnabled(const std::string& popup, int bar) const;

    // Choosing: runs the pad's or bar's action when it is enabled; true
    // when something ran.
    bool choosePad(const std::string& menu, const std::string& pad);
    bool chooseBar(const std::string& popup, int bar);

    // ACTIVATE POPUP: shown at the mouse through ui().popupMenu; the
    // chosen bar's action runs. Returns the bar number chosen, 0 for none.
    int activatePopup(const std::string& popup);

    // A shortcut key of an enabled pad or bar reachable from the system
    // bar; runs it and returns true, else false.
    bool dispatchShortcut(const std::string& label);

    // Told after every change, so that a shown menu bar can follow.
    int addListener(std::function<void()> fn);
    void removeListener(int id);

private:
    MenuBar& bar(const std::string& menu);
    Popup& pop(const std::string& popup);
    MenuItem* findPad(const std::string& menu, const std::string& pad);
    MenuItem* findBar(const std::string& popup, int bar);
    void changed();

    std::map<std::string, MenuBar> menus_;
    std::map<std::string, Popup> popups_;
    std::map<std::string, std::vector<std::vector<MenuItem>>> pushed_;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

// The menus of the program.
MenuSystem& menus();

// Items ready for ui().popupMenu: conditions evaluated now.
std::vector<PopupItem> popupItemsOf(const Popup& popup);

} // namespace kw::rt
