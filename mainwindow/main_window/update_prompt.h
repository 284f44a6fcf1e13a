#pragma once
// The offer to install received updates: while the companion program's
// marker inbox\~success.dat lies in the vendor folder, each activation of
// the main window asks "Install these updates now?". A Yes is the end of
// the pass (the next pass imports the inbox and sets the vendor up again);
// the marker a Yes accepted is not offered again in this session, so a
// marker the import could not take away does not restart the vendor loop at
// every activation.
#include <string>

namespace kw::mainwindow {

// The marker's path for the vendor folder in force.
std::string updateMarkerPath();
// Asks when there is a marker not accepted yet; true after a Yes.
bool askToInstallUpdates();
// Forgets the markers accepted in this session.
void forgetAcceptedUpdates();

} // namespace kw::mainwindow
