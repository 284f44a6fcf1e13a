#pragma once
// The programs the QEL edition brings that the core runs by name.
namespace kw::editions::qel {

// xxiniQEL (initial values) and xxerrQEL (error hook), and until the
// edition's own main screen exists, its main screen form xxscrQEL as the
// plain main window.
void registerQelPrograms();

} // namespace kw::editions::qel
