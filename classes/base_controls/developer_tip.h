#pragma once
// The developer tool tip of the bound controls: while developer mode is on
// (the global zz_kwl_dev), the mouse over the control sets its tool tip to
// the name of its source.
class QString;
class QWidget;

namespace kw::classes {

// Called as the mouse enters the control.
void showSourceTip(QWidget* control, const QString& source);

} // namespace kw::classes
