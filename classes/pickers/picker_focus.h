#pragma once
// The focus entering and leaving a picker: a move of the focus between a
// control inside the picker and one outside it, on the picker's own window.
// Opening another window (a list the picker shows) is neither: the picker
// has not been left when the focus comes back.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kw::classes {

class PickerFocus : public QObject {
    Q_OBJECT

public:
    PickerFocus(QWidget* picker, std::function<void()> entered, std::function<void()> left);

    bool inside() const noexcept { return inside_; }

private:
    void moved();

    QPointer<QWidget> picker_;
    std::function<void()> entered_;
    std::function<void()> left_;
    bool inside_ = false;
};

// Moves the focus to the first control after the picker in the tab order
// of its window (what one Tab for each of its controls does from its first).
void focusPastPicker(QWidget* picker);
// The same once the event that is running has been handled (a pick made
// while the focus is moving moves it on afterwards).
void focusPastPickerLater(QWidget* picker);

} // namespace kw::classes
