#pragma once
// A day of the calendar dialog: a check box drawn as a button, its caption
// the day number. Pressed it shows red text, unpressed black. A click and
// a double click are handed to the dialog, which presses the day itself.
#include "runtime/ui/form_control.h"

#include <QPushButton>

#include <functional>

namespace kw::classes {

class chkday : public QPushButton, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(bool Value READ isChecked WRITE setPressed)

public:
    explicit chkday(QWidget* parent = nullptr);

    void setPressed(bool pressed);

    void setOnClick(std::function<void()> fn) { onClick_ = std::move(fn); }
    void setOnDoubleClick(std::function<void()> fn) { onDoubleClick_ = std::move(fn); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::function<void()> onClick_;
    std::function<void()> onDoubleClick_;
};

} // namespace kw::classes
