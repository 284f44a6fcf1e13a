/*
 * Holds the menus with their pads and the popups with their bars, and runs what is bound to them.
 * Names are folded by nameKey() before they serve as keys, and a bar's key is its number as text.
 * Defining, binding, releasing and popping end in changed(), which tells the listeners. A choice,
 * whether from activatePopup(), dispatchShortcut() or a caller, passes through choosePad() or
 * chooseBar(), which test that the item is enabled and copy its action before running it.
 */
#include "runtime/ui/menu_model.h"

#include "runtime/ui/key_label.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <cctype>

namespace kw::rt {

namespace {

// Menu, pad and popup names are case-insensitive.
std::string nameKey(const std::string& s)
{
    // Spaces are dropped wherever they stand, so "File Pad" and "FILEPAD" are the same name.
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

[[noreturn]] void notDefined(const char* what, const std::string& name)
{
    throw RuntimeError(err::InvalidArgument, std::string(what) + " '" + name + "' is not defined");
}

using Items = std::vector<MenuItem>;

// The key is compared as it is, so callers pass it through nameKey() or, for bars,
// std::to_string() first.
Items::iterator findItem(Items& items, const std::string& key)
{
    return std::find_if(items.begin(), items.end(), [&](const MenuItem& i) { return i.name == key; });
}

void place(Items& items, MenuItem item)
{
    // With neither neighbour given, a known item is replaced where it stands. Otherwise it is
    // taken out and put in anew: in A, B, C, defining A after C gives B, C, A. The before name is
    // tried first, then after, and an item whose neighbours are not found goes to the end.
    const std::string before = nameKey(item.options.before);
    const std::string after = nameKey(item.options.after);
    auto existing = findItem(items, item.name);
    if (existing != items.end()) {
        // A redefinition keeps the place and what was bound to the item.
        if (item.action.empty())
            item.action = std::move(existing->action);
        if (item.popup.empty())
            item.popup = std::move(existing->popup);
        if (before.empty() && after.empty()) {
            *existing = std::move(item);
            return;
        }
        // This invalidates existing, so what was to be kept has been moved into item above.
        items.erase(existing);
    }
    if (!before.empty())
        if (auto it = findItem(items, before); it != items.end()) {
            items.insert(it, std::move(item));
            return;
        }
    if (!after.empty())
        if (auto it = findItem(items, after); it != items.end()) {
            items.insert(it + 1, std::move(item));
            return;
        }
    items.push_back(std::move(item));
}

} // namespace

PromptParts parsePrompt(const std::string& prompt)
{
    // A leading backslash disables the prompt unless it begins one of the pairs \< or \- itself.
    // For \Save \<As the result is disabled, the text "Save As" and access index 5.
    PromptParts p;
    size_t i = 0;
    if (prompt.size() >= 2 && prompt[0] == '\\' && prompt[1] != '<' && prompt[1] != '-') {
        p.disabled = true;
        i = 1;
    }
    for (; i < prompt.size(); ++i) {
        if (prompt[i] == '\\' && i + 1 < prompt.size() && prompt[i + 1] == '<') {
            // Only the first marker sets the access key; later ones are just taken out of the
            // text.
            if (p.accessIndex < 0)
                p.accessIndex = static_cast<int>(p.text.size());
            ++i;
            continue;
        }
        p.text += prompt[i];
    }
    // A marker at the very end has no letter after it: Save\< gives index 4 for a text of length
    // 4, which becomes -1.
    if (p.accessIndex >= static_cast<int>(p.text.size()))
        p.accessIndex = -1;
    return p;
}

MenuSystem& menus() { return Runtime::current().menus(); }

// The system menu exists from the start, since dispatchShortcut() looks it up with bar(), which
// throws for an unknown name. The constant serves directly as a key, so it must already be in the
// form nameKey() gives.
MenuSystem::MenuSystem() { menus_[kSystemMenu].name = kSystemMenu; }

void MenuSystem::changed()
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners)
        fn();
}

int MenuSystem::addListener(std::function<void()> fn)
{
    listeners_[nextListener_] = std::move(fn);
    return nextListener_++;
}

void MenuSystem::removeListener(int id) { listeners_.erase(id); }

MenuBar& MenuSystem::bar(const std::string& menu)
{
    auto it = menus_.find(nameKey(menu));
    if (it == menus_.end())
        notDefined("Menu", menu);
    return it->second;
}

Popup& MenuSystem::pop(const std::string& popup)
{
    auto it = popups_.find(nameKey(popup));
    if (it == popups_.end())
        notDefined("Popup", popup);
    return it->second;
}

// Casting const away is sound here because bar() and pop() only look up and never insert.
const MenuBar& MenuSystem::menu(const std::string& m) const { return const_cast<MenuSystem*>(this)->bar(m); }
const Popup& MenuSystem::popup(const std::string& p) const { return const_cast<MenuSystem*>(this)->pop(p); }
bool MenuSystem::hasMenu(const std::string& m) const { return menus_.count(nameKey(m)) != 0; }
bool MenuSystem::hasPopup(const std::string& p) const { return popups_.count(nameKey(p)) != 0; }

// The pointer leads into the vector of pads, so it holds only until pads are added, removed or
// replaced.
MenuItem* MenuSystem::findPad(const std::string& menu, const std::string& pad)
{
    auto& pads = bar(menu).pads;
    auto it = findItem(pads, nameKey(pad));
    if (it == pads.end())
        notDefined("Pad", pad);
    return &*it;
}

MenuItem* MenuSystem::findBar(const std::string& popup, int number)
{
    auto& bars = pop(popup).bars;
    auto it = findItem(bars, std::to_string(number));
    if (it == bars.end())
        notDefined("Bar", std::to_string(number) + " of " + popup);
    return &*it;
}

void MenuSystem::defineMenu(const std::string& menu)
{
    const std::string key = nameKey(menu);
    // Creates the menu or empties the one that exists. Pads saved by pushMenu() live in pushed_
    // and are not touched.
    MenuBar& b = menus_[key];
    b.name = key;
    b.pads.clear();
    changed();
}

void MenuSystem::definePad(const std::string& menu, const std::string& pad, const std::string& prompt,
                           MenuItemOptions options)
{
    // dispatchShortcut() compares labels as plain strings, so the key is stored in normalised form
    // and the label given there must have that form too.
    if (!options.key.empty())
        options.key = normalizeKeyLabel(options.key);
    MenuBar& b = bar(menu);
    place(b.pads, MenuItem{nameKey(pad), prompt, std::move(options), {}, {}});
    changed();
}

void MenuSystem::onPad(const std::string& menu, const std::string& pad, const std::string& popup)
{
    // Only the name is stored and it is not looked up, so the popup may be defined later;
    // dispatchShortcut() checks that it exists.
    findPad(menu, pad)->popup = nameKey(popup);
    changed();
}

void MenuSystem::onSelectionPad(const std::string& menu, const std::string& pad, UiAction action)
{
    findPad(menu, pad)->action = std::move(action);
    changed();
}

void MenuSystem::definePopup(const std::string& popup)
{
    const std::string key = nameKey(popup);
    Popup& p = popups_[key];
    // A redefined popup starts afresh: its bars go, and so does the action bound to the popup as a
    // whole.
    p = Popup{key, {}, {}};
    changed();
}

void MenuSystem::defineBar(const std::string& popup, int number, const std::string& prompt, MenuItemOptions options)
{
    if (!options.key.empty())
        options.key = normalizeKeyLabel(options.key);
    // The number becomes the item's name; activatePopup() and dispatchShortcut() turn it back with
    // std::stoi().
    place(pop(popup).bars, MenuItem{std::to_string(number), prompt, std::move(options), {}, {}});
    changed();
}

void MenuSystem::onSelectionBar(const std::string& popup, int number, UiAction action)
{
    findBar(popup, number)->action = std::move(action);
    changed();
}

void MenuSystem::onSelectionPopup(const std::string& popup, UiAction action)
{
    pop(popup).onSelection = std::move(action);
    changed();
}

void MenuSystem::skipPad(const std::string& menu, const std::string& pad, UiCondition condition)
{
    findPad(menu, pad)->options.skipFor = std::move(condition);
    changed();
}

void MenuSystem::skipBar(const std::string& popup, int number, UiCondition condition)
{
    findBar(popup, number)->options.skipFor = std::move(condition);
    changed();
}

void MenuSystem::releasePad(const std::string& menu, const std::string& pad)
{
    auto& pads = bar(menu).pads;
    // Releasing a pad that is not there is no error, but an unknown menu throws in bar().
    if (auto it = findItem(pads, nameKey(pad)); it != pads.end())
        pads.erase(it);
    changed();
}

void MenuSystem::releaseBar(const std::string& popup, int number)
{
    auto& bars = pop(popup).bars;
    if (auto it = findItem(bars, std::to_string(number)); it != bars.end())
        bars.erase(it);
    changed();
}

void MenuSystem::releasePopup(const std::string& popup)
{
    // Pads that open this popup keep its name, and defining it again connects them once more.
    popups_.erase(nameKey(popup));
    changed();
}

void MenuSystem::releaseMenu(const std::string& menu)
{
    const std::string key = nameKey(menu);
    // The system menu loses its pads but stays defined, as the shortcut search relies on it.
    if (key == kSystemMenu)
        menus_[key].pads.clear();
    else
        menus_.erase(key);
    changed();
}

void MenuSystem::clearMenu(const std::string& menu)
{
    bar(menu).pads.clear();
    changed();
}

// Saves a copy of the pads, one stack for each menu, and leaves the menu as it is. Popups are not
// saved, only the names the pads hold.
void MenuSystem::pushMenu(const std::string& menu) { pushed_[nameKey(menu)].push_back(bar(menu).pads); }

bool MenuSystem::popMenu(const std::string& menu)
{
    auto it = pushed_.find(nameKey(menu));
    if (it == pushed_.end() || it->second.empty())
        return false;
    // If the menu was released meanwhile, bar() throws before anything is moved, so the saved pads
    // remain on the stack.
    bar(menu).pads = std::move(it->second.back());
    it->second.pop_back();
    changed();
    return true;
}

bool MenuSystem::isEnabled(const MenuItem& item)
{
    // Separators and prompts disabled by their text are settled first, so the skip condition is
    // evaluated only for the rest, and afresh on each call.
    if (item.separator() || parsePrompt(item.prompt).disabled)
        return false;
    return !item.options.skipFor.holds();
}

bool MenuSystem::isPadEnabled(const std::string& menu, const std::string& pad) const
{
    // An unknown menu or pad throws in findPad() rather than counting as disabled.
    return isEnabled(*const_cast<MenuSystem*>(this)->findPad(menu, pad));
}

bool MenuSystem::isBarEnabled(const std::string& popup, int number) const
{
    return isEnabled(*const_cast<MenuSystem*>(this)->findBar(popup, number));
}

bool MenuSystem::choosePad(const std::string& menu, const std::string& pad)
{
    const MenuItem* item = findPad(menu, pad);
    if (!isEnabled(*item) || item->action.empty())
        return false;
    const UiAction action = item->action; // the action may redefine its pad
    action.run();
    return true;
}

bool MenuSystem::chooseBar(const std::string& popup, int number)
{
    const MenuItem* item = findBar(popup, number);
    if (!isEnabled(*item))
        return false;
    // The bar's own action comes before the popup's, which serves the bars that have none. It is
    // copied because running it may redefine or release the popup.
    const UiAction action = item->action.empty() ? pop(popup).onSelection : item->action;
    if (action.empty())
        return false;
    action.run();
    return true;
}

std::vector<PopupItem> popupItemsOf(const Popup& popup)
{
    std::vector<PopupItem> items;
    // Every bar gives one entry, separators too, so that a position in this list is also a
    // position in popup.bars; activatePopup() depends on that.
    for (const MenuItem& b : popup.bars) {
        PopupItem p;
        p.separator = b.separator();
        p.prompt = b.prompt;
        p.keyText = b.options.keyText.empty() ? b.options.key : b.options.keyText;
        p.bold = b.options.bold;
        p.enabled = MenuSystem::isEnabled(b);
        items.push_back(std::move(p));
    }
    return items;
}

int MenuSystem::activatePopup(const std::string& popup)
{
    const Popup& p = pop(popup);
    const int chosen = ui().popupMenu(popupItemsOf(p));
    // The popup may have been released or redefined while it was open.
    if (chosen <= 0 || !hasPopup(popup))
        return 0;
    // Looked up again because p may refer to a popup that no longer exists. chosen is a position
    // counted from 1, not a bar number: with bars 10, 20 and 30, the answer 2 means bar 20.
    const Popup& now = pop(popup);
    if (static_cast<size_t>(chosen) > now.bars.size())
        return 0;
    const int number = std::stoi(now.bars[static_cast<size_t>(chosen) - 1].name);
    // The number is returned whether or not chooseBar() found something to run.
    chooseBar(popup, number);
    return number;
}

bool MenuSystem::dispatchShortcut(const std::string& label)
{
    const MenuBar& sys = bar(kSystemMenu);
    // Copies of what to run are taken before running: the action may change the menus.
    for (const MenuItem& pad : sys.pads) {
        // The pad's own key is tried before the bars of its popup, and a disabled pad hides its
        // bars. The first enabled match ends the search, so the result tells whether that item had
        // an action. Returning at once also matters because the action may alter the pads this
        // loop runs over.
        if (pad.options.key == label && isEnabled(pad)) {
            const std::string name = pad.name;
            return choosePad(kSystemMenu, name);
        }
        if (pad.popup.empty() || !hasPopup(pad.popup) || !isEnabled(pad))
            continue;
        for (const MenuItem& b : pop(pad.popup).bars)
            if (b.options.key == label && isEnabled(b)) {
                const std::string popupName = pad.popup;
                const int number = std::stoi(b.name);
                return chooseBar(popupName, number);
            }
    }
    return false;
}

} // namespace kw::rt
