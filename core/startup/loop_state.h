#pragma once
// The vendor loop's state that the exit and shutdown commands end: the event
// loop of the current pass and whether the shutdown handler is on; and how
// the loop reports what reaches it from later parts of the system.
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <string>
#include <vector>

class QEventLoop;

namespace kw::core {

// The event loop of the current pass, while the main screen runs.
void setVendorLoop(QEventLoop* loop);
// Ends the event loop of the current pass (nothing when none runs).
void endEventLoop();
// ON SHUTDOWN: the handler runs when the frame is closed.
void setShutdownHandler(bool installed);
bool shutdownHandlerInstalled();
// Runs the shutdown handler when it is installed: for the frame's close box,
// or with systemShutdown when the operating system is going down. What it
// raises is shown, as it was started from the event loop.
void runShutdownHandler(bool systemShutdown);

// Runs a routine of a later part of the system by name; when it is not
// there yet the gap is shown in a box and start-up goes on.
void runOrReport(const std::string& name, std::vector<rt::Value> args = {});
// Shows a run-time error that reached a command of a screen.
void reportError(const rt::RuntimeError& e);

} // namespace kw::core
