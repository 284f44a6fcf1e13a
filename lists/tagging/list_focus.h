#pragma once
// The older screens put the focus on "the field of a variable": here, the
// control of the active form whose ControlSource names that global value.
#include <string_view>

class QWidget;

namespace kw::lists {

// The control of the active form bound to the global value; nullptr when
// none is.
QWidget* controlBoundTo(std::string_view globalName);
// Gives it the focus; nothing when no control is bound to it.
void focusControlBoundTo(std::string_view globalName);

} // namespace kw::lists
