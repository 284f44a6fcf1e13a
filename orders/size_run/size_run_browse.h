#pragma once
// The size run: the working line table shown in a full-window grid whose
// row entry is iwhen and row exit ivalid, with the edition's field list,
// keys, menu and toolbars, shown again while an edition program asks for it
// (glkeepbrowsing), and everything restored when it closes.
#include "runtime/value/value.h"

namespace kw::orders {

inline constexpr const char* kBrowseWindow = "xxbrowse";

// itemtbrow: runs the size run until it is closed.
void itemtbrow();
// browse_win: false makes the window xxbrowse (maximised, hidden until the
// grid shows; a close box except in product-list mode); true releases it.
void browse_win(bool release);
// itt_exit (Esc in the size run): the grid closes; in product-list mode a
// changed list is offered for saving first.
void itt_exit();
// lin_tbr / lst_tbr: the main window's toolbar hidden; the edition's line
// (xxltb<v_id>) or product-list (xxptb<v_id>) toolbar when it has one.
rt::Value lin_tbr();
rt::Value lst_tbr();

} // namespace kw::orders
