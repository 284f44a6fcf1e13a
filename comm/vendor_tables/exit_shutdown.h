#pragma once
// Leaving the program: the Exit command and the shutdown handler.
namespace kw::comm {

// exitkwanta: status text, then the question (yes at once in developer
// mode). Yes removes the shutdown handler, releases the main screen (which
// ends the event loop), ends the vendor loop (do_vendor) and runs the
// automatic backup - not in developer mode, and not while automatic backups
// are held off for the session. No refreshes the main screen.
void exitkwanta();

// onshutdown: the edition's "shutdown" hook when it has one, and nothing
// else. Otherwise the question (yes at once in developer mode); a question
// that timed out counts as yes only when the operating system is shutting
// down, not when the frame's close box was used. Yes removes the handler
// and the error handler, ends the vendor loop, flushes and closes every
// table and releases every form - an error on the way is written to the
// error stream, never shown, and the rest goes on - then ends the event
// loop, so that the program returns. No backup is made. No: nothing
// happens.
void onshutdown(bool systemShutdown = false);

} // namespace kw::comm
