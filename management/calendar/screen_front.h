#pragma once
// The screen in front: the form that holds the focus, else the active
// window's form. The calendar routines redisplay it after they changed the
// values it shows.
#include <initializer_list>

namespace kw::rt {
class Form;
}

namespace kw::management {

// nullptr when no form is in front.
rt::Form* screenInFront();
// Refreshes the screen in front; nothing when there is none.
void refreshScreenInFront();
// Enables or disables the controls of those names on the screen in front
// (those it has).
void enableInFront(std::initializer_list<const char*> names, bool enabled);

} // namespace kw::management
