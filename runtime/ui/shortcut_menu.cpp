/*
 * Turns program-built rows into popup items, shows them, and runs the command of the row picked.
 * Items are made one for one in row order, so the row number that comes back also finds the
 * command.
 */
#include "runtime/ui/shortcut_menu.h"

#include "runtime/ui/ui.h"

namespace kw::rt {

ShortcutChoice showShortcutMenu(const std::vector<ShortcutMenuRow>& rows, const UiAction& defaultCommand)
{
    if (rows.empty())
        return {};
    std::vector<PopupItem> items;
    items.reserve(rows.size());
    for (const ShortcutMenuRow& r : rows) {
        PopupItem p;
        p.prompt = r.prompt;
        p.keyText = r.keyText;
        p.bold = r.bold;
        p.separator = r.prompt == "\\-";
        // The condition is evaluated last, and not at all for a separator or a prompt already
        // marked disabled.
        p.enabled = !p.separator && !parsePrompt(r.prompt).disabled && !r.skipFor.holds();
        items.push_back(std::move(p));
    }
    ShortcutChoice choice;
    choice.row = ui().popupMenu(items);
    if (choice.row <= 0 || static_cast<size_t>(choice.row) > rows.size()) {
        choice.row = 0;
        return choice;
    }
    const UiAction& own = rows[static_cast<size_t>(choice.row) - 1].command;
    const UiAction& run = own.empty() ? defaultCommand : own;
    if (run.empty())
        return choice;
    // The flag is set only after the command returns; an exception from it passes to the caller
    // with no choice delivered.
    run.run();
    choice.ran = true;
    return choice;
}

} // namespace kw::rt
