#pragma once
// Field rights: the table xxEnDis (work area 21) fixes the enabled state of
// screen fields, one row per field keyed "<ALI>.<CONTROL>" (spr_field,
// compared in upper case, tag spr_field): spr_stat while an existing record
// is edited, add_stat while a new one is added (global `new` true). With
// the optional column eds_vc_id, a row of the active vendor's company code
// wins over the other rows of the key; without one the first row of the key
// counts. A field without a row keeps the default its caller passes.
#include <optional>
#include <string_view>

class QWidget;

namespace kw::classes {

// The enabled state of a control of the screen with that alias. The work
// area selected before is selected again.
bool fieldRight(std::string_view alias, std::string_view field, bool defaultState);

// What the control's form answers through its fieldenable method for the
// name; nothing when the control sits on no form, or its form has none.
std::optional<bool> askFieldEnable(QWidget* control, std::string_view name, bool defaultState);

} // namespace kw::classes
