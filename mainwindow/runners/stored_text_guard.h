#pragma once
// Stored texts of the main window (tree-node commands, enable expressions,
// count commands, page placeholders, report skip conditions, right-click
// hook texts) come from tables that update packages replace, and many run
// at every refresh: one bad row must not end the program each time the
// main window shows. A guarded run holds the program's error handler off
// while the text runs; a failure is logged to the error log and shown once
// per text and error for the pass, and the caller takes its fallback.
#include <functional>
#include <string>
#include <string_view>

namespace kw::mainwindow {

// Runs fn. True when it ran to its end; on a run-time error the error is
// logged and shown (each distinct failure once), and the answer is false
// with the error's message in `message` when one is given. The end of the
// run (QUIT, CANCEL) is not an error and goes on to the caller.
bool runGuarded(std::string_view what, std::string_view text, const std::function<void()>& fn,
                std::string* message = nullptr);

// Forgets which failures were shown (a new main window shows them again).
void forgetGuardedFailures();

} // namespace kw::mainwindow
