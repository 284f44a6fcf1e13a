#pragma once
// Focus and tab order on a form.
#include <string_view>
#include <vector>

class QWidget;

namespace kw::rt {

// The controls a Tab visits from the start of the form's chain, in order:
// visible, enabled, taking the focus by Tab.
std::vector<QWidget*> tabOrder(QWidget* form);

// Makes `first` the first stop of the form's tab order, keeping the cyclic
// order of the others (the control after it stays after it).
void makeFirstInTabOrder(QWidget* form, QWidget* first);

// Gives the focus to the control of that name anywhere on the form; false
// when there is none, or it cannot take the focus.
bool setFocusByName(QWidget* form, std::string_view name);

// Moves the focus on (or back) by `steps` Tab stops from the focused
// control, as that many Tab presses would; Valid may stop it on the way.
void moveFocus(QWidget* form, int steps);

} // namespace kw::rt
