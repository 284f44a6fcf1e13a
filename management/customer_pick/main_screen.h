#pragma once
// What the customer pick asks of the main window (go_scr) once it has
// gone: a redraw, or the request to start a new order for the customer
// when it is active again. Nothing happens while there is no main window.
namespace kw::management {

void refreshMainScreen();
void requestNewOrder();

} // namespace kw::management
