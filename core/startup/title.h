#pragma once
// Window titles (modititle).
#include <string>

class QMainWindow;

namespace kw::core {

// The desktop frame: the program's one top-level window.
void setDesktopFrame(QMainWindow* frame);
QMainWindow* desktopFrame();

// The frame's title: "Kwanta." + short vendor id + " " + version, then
// " {computer code}", " - " + vendor name, and with a current order its
// number (and the season part of the editions that show one).
std::string frameTitle();
// The main screen's title: active customer and ship-to names.
std::string customerTitle();

// Mode 1 titles the frame; any other mode titles the window of the main
// screen program (named by the first eight characters of its name).
void modititle(int mode, bool unused = false);

} // namespace kw::core
