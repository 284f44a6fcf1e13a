#pragma once
// fieldendis (field name, default state): the field rights of an older
// screen. The state is looked up for the screen alias spralias and the
// field (add_stat while a new record is added, spr_stat otherwise, the
// default without a row), and the field of the active screen, the control
// of that name or bound to that value, is enabled or disabled.
#include <string>

class QWidget;

namespace kw::orders {

// The state found; the field is set on `screen`, else on the active form.
bool fieldendis(const std::string& field, bool defaultState, QWidget* screen = nullptr);

} // namespace kw::orders
