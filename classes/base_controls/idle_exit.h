#pragma once
// The idle exit. After more than 30 seconds without a key or a click the
// program comes to the front and asks, for 5 seconds, whether to exit; only
// No keeps it running. The exit then closes what is open the way the user
// would cancel it, never by answering a question on the user's behalf:
//   1. dialogs and message boxes still open are cancelled, a shortcut menu
//      closed, and the main window's painting held;
//   2. with the size-run grid open (the global oSizeRun), its pending edit
//      is committed (its method commitedit, when it has one) and the
//      current order saved the usual way: an unsent order with its lines
//      (itemtsave), a sent one by stripping the working lines (itemtstrip);
//   3. the shutdown handler is cleared and the vendor loop told to end;
//   4. the screens are closed from the newest to the oldest by their own
//      cancel path: the screen's cancel_, else its Cancel button, after
//      which a screen still open is released; a send/receive screen whose
//      transfer program ran first imports the inbox;
//   5. the main screen goes and the event loop of the pass ends.
// A failure on the way (the order could not be saved) stops the exit: the
// painting is given back and the error travels to the caller, so nothing
// is lost without a word.
#include <cstdint>

namespace kw::classes {

inline constexpr int kIdleSecondsBeforeAsking = 30;

// What the idle timer does at each tick, given the time since the last
// input; true when the program was told to exit.
bool idleTick(int64_t msSinceLastInput);

// The exit steps above.
void idleExit();

} // namespace kw::classes
