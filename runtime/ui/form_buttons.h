#pragma once
// The buttons a form's own keys press. A push button marked default
// (QPushButton::setDefault, the platform's Default) answers Enter from any
// control that does not use Enter itself; a button marked cancel answers
// Escape. Only enabled buttons shown on the form itself count, not those of
// a form inside it.
class QAbstractButton;
class QPushButton;
class QWidget;

namespace kw::rt {

void setCancelButton(QAbstractButton& button, bool cancel);
bool isCancelButton(const QAbstractButton& button);

QPushButton* defaultButton(const QWidget& form);
QAbstractButton* cancelButton(const QWidget& form);

} // namespace kw::rt
