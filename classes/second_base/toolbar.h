#pragma once
// The toolbar of xxbase and its picture button.
//
// tbr_button is the base of every dispatching button: a picture to the
// left of the caption; "\<" in a caption marks the access key. Pictures are
// looked for by file name in the program's images folder and left out when
// they are not there.
//
// tbr_base is shown within its top-level form; _oform is the form it
// serves, cleared when the toolbar goes. A form that hosts one docks it at
// its top (frm_base); Dock(-1) takes it off again.
#include "runtime/ui/form_control.h"

#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace kw::classes::xxbase {

class tbr_button : public QPushButton, public rt::FormControl {
    Q_OBJECT
public:
    explicit tbr_button(QWidget* parent = nullptr, const char* className = "tbr_button");
    // Caption with "\<" before the access key.
    void setCaption(const char* caption);
    // The design picture path; only its file name is looked for.
    void setPicture(const char* designPath);
    // What a click does; the dispatching buttons give it.
    Q_INVOKABLE virtual void Click() {}
};

class tbr_base : public QToolBar, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QObject* _oform READ form WRITE setForm)
    Q_PROPERTY(bool Docked READ docked)

public:
    explicit tbr_base(QWidget* parent = nullptr, const char* className = "tbr_base");
    ~tbr_base() override;

    QObject* form() const { return form_.data(); }
    void setForm(QObject* form) { form_ = form; }
    bool docked() const noexcept { return docked_; }
    // 0 docks at the top of the form, -1 takes the toolbar off it.
    Q_INVOKABLE void Dock(int position);
    // The toolbar's own refresh, then its members'.
    Q_INVOKABLE void Refresh();

signals:
    void dockChanged(bool docked);

private:
    QPointer<QObject> form_;
    bool docked_ = false;
};

} // namespace kw::classes::xxbase
