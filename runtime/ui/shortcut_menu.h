#pragma once
// Shortcut menus built by program from rows (the rows of an array): each
// row a prompt, a command, a disabling condition and a shortcut text.
// Shown at the mouse through ui().popupMenu.
#include "runtime/ui/command_runner.h"

#include <string>
#include <vector>

namespace kw::rt {

struct ShortcutMenuRow {
    std::string prompt;  // "\-" is a separator, "\<" marks the access key
    UiAction command;    // empty: the menu's default command runs
    UiCondition skipFor; // disabled while it holds, evaluated on showing
    std::string keyText; // shown beside the prompt
    bool bold = false;
};

struct ShortcutChoice {
    int row = 0;      // 1-based; 0 when nothing was chosen
    bool ran = false; // a command ran
};

// Shows the rows, then runs the chosen row's command, or the default
// command when the row has none. Nothing runs when nothing is chosen or
// both commands are empty.
ShortcutChoice showShortcutMenu(const std::vector<ShortcutMenuRow>& rows, const UiAction& defaultCommand = {});

} // namespace kw::rt
