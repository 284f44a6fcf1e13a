#pragma once
// The menu programs an installation ships for the screens of every
// edition: the edit menu of the edit dialogs and list screens (XEedit,
// XEeditap), the range-tagging menu (XEtagXXX) and the sort menus of the
// order-management screens (XEP08XXX, XEr09XXX, XEo09XXX). Each defines
// its pads on the current menu bar; the callers push and pop the bar.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions {

// The Edit pad: undo, cut, copy, paste and select all on the control that
// has the focus.
void editMenu();
// The Tag pad: its bars press F2 (tag a range) and F3 (untag a range), the
// keys range tagging has bound.
void tagMenu();
// The Sort pad over the popup `sortcustom`; the screen adds its own sort
// bars to that popup after the program ran.
void sortMenu();

void registerInstallationMenus(rt::ProcedureRegistry& registry);

} // namespace kw::editions
