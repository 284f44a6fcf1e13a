#pragma once
// The program's global error handler xxerrors. Every run-time error of a
// normal run reaches it through the interpreter (ON ERROR), with message,
// number, routine, line, work area and source line. The edition's hook
// xxerr<v_id> answers first (1 retry, 2 go on); then the known errors are
// repaired or passed over; any other error is logged with its call stack,
// shown in the "Kwanta Program Error" box, and the program ends.
//
// Invariants:
// - The handler never runs inside itself: an error while it works (the
//   error log damaged, a message missing, the edition's hook failing) is
//   written to a plain text file beside the control tables, shown with what
//   is known, and the program ends.
// - Once it has decided to end, every further error cancels at once.
// - Without a known active vendor no edition hook runs.
#include "runtime/expr/error_model.h"

#include <functional>
#include <string>

namespace kw::core {

// Where an error that the error log could not take is written.
inline constexpr const char* kErrorFallbackLog = "CONTROL\\xxerrlog.txt";

// xxerrors. Reached through ON ERROR it retries (the interpreter runs the
// failing statement again), returns (the statement after it runs) or ends
// the run (rt::RunEnded). Called directly with the number 0, a routine's
// own fatal report: logged and the end, unless the edition's hook answers.
void xxerrors(const rt::ErrorInfo& error);

// The edition's hook alone, for an error that a routine traps and handles
// itself: the handler's values are set as for xxerrors and xxerr<v_id> is
// asked. Answers 1 (run the step again), 2 (go on as the hook left things)
// or 0 (no edition, or the routine's own handling).
int askEditionAbout(const rt::ErrorInfo& error);

// Installs xxerrors as the interpreter's handler (ON ERROR with the six
// values), and sends the errors of actions the event loop started (keys,
// menus, timers) to it as well.
void installErrorHandler();

// For C++ code that runs a step itself: an error of the step goes to the
// installed handler, and the step runs again when it answers retry. Without
// a handler the error goes on to the caller.
void runHandled(const std::function<void()>& step);

// Did the handler end the program run (a logged error)? The program's exit
// code says so.
bool runEndedByErrorHandler();

} // namespace kw::core
