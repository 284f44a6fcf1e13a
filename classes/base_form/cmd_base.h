#pragma once
// The base button of the class library xx. On its form's Init it takes its
// enabled state from the form's field rights (fieldenable with its own
// name, when the form has that method) and its caption from caption_id,
// then shows one blank before the trimmed caption. It is bold, dark grey
// and white while it has the focus, light grey and black otherwise, and
// word-wraps its caption.
//
// Click() runs the class's behaviour (classClick, which the standard
// buttons give) and then what the screen added for this one button
// (setInstanceClick): a screen that validates or stores after a Save or
// Cancel does it there.
#include "runtime/ui/form_control.h"

#include <QPushButton>
#include <QString>

#include <functional>
#include <string>

namespace kw::rt {
class Form;
}

namespace kw::classes {

class cmd_base : public QPushButton, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString caption_id READ caption_id WRITE setCaption_id)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE assignEnabled)
    // Default (Qt's own property) answers Enter, Cancel answers Escape.
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)

public:
    // The class name is the default object name; screens name their own.
    explicit cmd_base(QWidget* parent = nullptr, const char* className = "cmd_base");

    // The caption as the platform holds it ("\<" before the access key).
    QString caption() const;
    void setCaption(const QString& caption);
    QString caption_id() const { return captionId_; }
    void setCaption_id(const QString& key) { captionId_ = key; }

    // Every setting of the enabled state goes through enabled_assign.
    void assignEnabled(bool enabled) { enabled_assign(enabled); }

    bool isCancel() const;
    void setCancel(bool cancel);

    Q_INVOKABLE void Click();
    // Where the focus goes after a pick; screens and pickers say.
    Q_INVOKABLE virtual void Next_SetFocus() {}

    void setInstanceClick(std::function<void()> fn) { instanceClick_ = std::move(fn); }

    // The form the button sits on (nullptr when none).
    rt::Form* form() const;

    void onInit() override;
    void onGotFocus() override;
    void onLostFocus() override;

protected:
    // Only stores the state; a screen's button acts on enabling here.
    virtual void enabled_assign(bool enabled) { setEnabled(enabled); }
    virtual void classClick() {}

    void resizeEvent(QResizeEvent* e) override;

private:
    void showCaption();
    void paintFocus(bool focused);

    std::string caption_;
    QString captionId_;
    std::function<void()> instanceClick_;
};

} // namespace kw::classes
