#pragma once
// The QEL edition's main menu program (XEmnuQEL): the pads of the program's
// menu bar, the Help pad h_pad last, before which the main screen puts its
// Reports pad.
namespace kw::editions::qel {

void XEmnuQEL();

} // namespace kw::editions::qel
