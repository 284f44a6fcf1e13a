#pragma once
// What the pickers ask of the screen they sit on: its additional-values
// function (wgfile), its refresh_form, its painting lock, and the language
// for a value the picker reads by expression.
#include "runtime/value/value.h"

#include <string>

class QWidget;

namespace kw::rt {
class Form;
}

namespace kw::classes {

// The form a control sits on, or nullptr.
rt::Form* pickerForm(QWidget* control);

// The screen's additional-values function called with the picker's name:
// its logical answer, true without a function.
bool screenAdditionalValues(QWidget* picker);
// The screen's refresh_form, else its plain Refresh.
void refreshPickerScreen(QWidget* picker);
// Lets the screen paint again.
void releaseScreenPainting(QWidget* picker);

rt::Value evaluateForPicker(const std::string& expression);

} // namespace kw::classes
