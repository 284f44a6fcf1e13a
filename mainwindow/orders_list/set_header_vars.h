#pragma once
// SetHeaderVars: makes an order of the orders list current. The orders
// list's definition keeps the order key (o_id) in its last column.
#include "runtime/value/value.h"

#include <string>

namespace kw::mainwindow {

// Given a row number, the order of that row of the main window's orders
// list; given a text, the order of that key. Makes the order and its
// customer current (m.orecno, m.nrecno), reloads the current values
// (publicvals 0) and makes the customer the active one (activecust).
// False, and nothing changed, when there is no such row or order.
bool SetHeaderVars(const rt::Value& rowOrKey);
bool makeOrderCurrent(const std::string& orderKey);

} // namespace kw::mainwindow
