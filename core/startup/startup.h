#pragma once
// Program start-up and the vendor loop (xxkwanta) and the update on start
// (xxupdkwl). The loop's state that the exit and shutdown commands end is
// loop_state.h's.
#include "core/startup/loop_state.h"
#include "runtime/value/error.h"

#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

class Splashform;

// The waits of start-up: the splash is held, each status text stays a
// moment. Tests shorten them.
struct StartupTiming {
    std::string lockFolder; // of the single-instance lock; empty: the user's runtime folder
    int splashHoldMs = 3000;
    int statusPauseMs = 100;
};
StartupTiming& startupTiming();

inline constexpr const char* kProgramUpdateFlag = "control\\update\\xxupdate.kwl";

// The entry program.
void xxkwanta();
// Applies the pending program update when its flag exists.
void xxupdkwl();

// The program's state for stored code run outside it (kwanta-data run): the
// steps of start-up and of a vendor pass that set the runtime up, in the
// program's order, without the splash, the single-instance check, windows,
// the pending program update, the inbox import and the main screen. The
// vendor check runs when asked (a run that names its vendor has chosen it
// already). False when no vendor has data (the program's box was shown).
bool setUpWithoutDesktop(bool checkVendors = true);

// The splash while it exists (first pass only), else null.
Splashform* splashForm();
// A status text of start-up: shown only while the splash exists.
void startupStatus(const std::string& text);

// Puts the start-up's routines and programs in the registry under their names.
void registerStartupProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
