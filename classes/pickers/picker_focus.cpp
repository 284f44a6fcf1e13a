/*
 * Turns the application-wide focus signal into entered and left calls for one picker, and moves
 * the focus on past a picker. PickerFocus compares where the focus is now with the side it last
 * recorded, so a move between two controls of the same picker reports nothing.
 */
#include "classes/pickers/picker_focus.h"

#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_focus.h"

#include <QApplication>
#include <QTimer>

namespace kw::classes {

PickerFocus::PickerFocus(QWidget* picker, std::function<void()> entered, std::function<void()> left)
    : QObject(picker), picker_(picker), entered_(std::move(entered)), left_(std::move(left))
{
    connect(qApp, &QApplication::focusChanged, this, [this] { moved(); });
}

void PickerFocus::moved()
{
    if (!picker_)
        return;
    // Read where the focus is now: a move that Valid turned back has
    // already put it back.
    QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != picker_->window())
        return;
    const bool in = picker_->isAncestorOf(now);
    if (in == inside_)
        return;
    // Recorded before the callbacks run: one that moves the focus brings moved() back in, which
    // must already find the new side.
    inside_ = in;
    rt::reportingUiErrors([&] {
        if (in && entered_)
            entered_();
        else if (!in && left_)
            left_();
    });
}

void focusPastPicker(QWidget* picker)
{
    if (!picker)
        return;
    const std::vector<QWidget*> order = rt::tabOrder(picker->window());
    int last = -1;
    for (size_t i = 0; i < order.size(); ++i)
        if (picker->isAncestorOf(order[i]))
            last = static_cast<int>(i);
    if (last < 0 || order.size() < 2)
        return;
    for (size_t step = 1; step < order.size(); ++step) {
        // Counts on from the picker's last control and wraps round: with five controls and last =
        // 4, step 1 gives (4 + 1) % 5 = 0.
        QWidget* next = order[(static_cast<size_t>(last) + step) % order.size()];
        if (!picker->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace kw::classes

namespace kw::classes {

void focusPastPickerLater(QWidget* picker)
{
    QPointer<QWidget> guard(picker);
    QTimer::singleShot(0, picker, [guard] {
        if (guard)
            focusPastPicker(guard);
    });
}

} // namespace kw::classes
