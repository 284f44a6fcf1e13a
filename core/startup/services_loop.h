#pragma once
// The vendor loop's services: the per-pass set-up, the exit command and the
// shutdown handler.
namespace kw::core {

// avc_path, xxdeclar, the version, the logo table, the contact tables.
void kwlsetup();
// The Exit command: asks (outside developer mode), then ends the loop.
void exitkwanta();
// The shutdown handler: the edition's hook, or a question; yes ends the
// loop and closes everything without a backup.
void onshutdown();

} // namespace kw::core
