#pragma once
// The text boxes of the pickers. A picker's box runs the picker's own
// validation step after the box has taken what was typed; each picker
// family takes the boxes of its data area:
//   plain     the code box a txt_base, the description box a disabled one
//   customer  edit and no-edit boxes of the customer screens
//   order     edit, no-edit and display boxes of the order screens
// The customer and order families use the general edit, no-edit and
// display boxes (txt_gen_*) until the area families of the application
// library exist; the pickers reach their boxes only through txt_base.
#include "classes/base_controls/txt_base.h"

#include <functional>

namespace kw::classes {

enum class PickerFamily { Plain, Customer, Order };
enum class PickerBoxRole { Edit, NoEdit, Display };

// Valid of the box: the box's own, then the picker's step, whose answer
// counts when the box took the value.
using PickerValidStep = std::function<bool()>;

txt_base* makePickerBox(PickerFamily family, PickerBoxRole role, QWidget* parent, const char* name,
                        PickerValidStep valid = {});

} // namespace kw::classes
