#pragma once
// Small pieces the QEL forms share: a framed area under a title strip, a
// label, and a text box that turns what is typed into upper case.
#include <QString>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace kw::classes {
class lbl_base;
}

namespace kw::editions::qel {

// A framed area titled `title`, added to `into`; answers the grid inside it
// (row 0 holds the title strip, rows 1 to kAreaRows - 1 the controls).
inline constexpr int kAreaRows = 40;
// `at` places it among what `into` holds already (-1: after all of it).
QGridLayout* titledArea(QWidget* form, QBoxLayout* into, const char* name, const char* title, int stretch = 1,
                        int at = -1);

classes::lbl_base* formLabel(QWidget* parent, const char* caption);

// Letters typed into the box come out in upper case (the "!" format).
void upperCaseInput(QLineEdit* box);

} // namespace kw::editions::qel
