#pragma once
// The menu bar and the toolbars around the screens: the bar saved while a
// modal screen runs, and the edition's toolbar or the exit toolbar.
#include "runtime/value/value.h"

namespace kw::comm {

// pushmnuclr: saves the menu bar on the menu stack, disables the main
// screen's toolbar when it has one, and with the flag removes every pad.
// The calling screen pops the menu bar when it closes; the main screen
// enables its toolbar again when it is activated.
void pushmnuclr(bool clear);

// pab_tbr: hides the main screen's toolbar; then the edition's toolbar
// program xxpat<v_id> when there is one, answering what it answers;
// otherwise a new exit toolbar (the base classes' tbr_exit, made by that
// registered name) docked at the top of the frame, shown and answered.
rt::Value pab_tbr();

} // namespace kw::comm
