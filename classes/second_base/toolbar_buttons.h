#pragma once
// The toolbar buttons of xxbase: each calls a command of fixed name on the
// form its toolbar serves (the toolbar's _oform), so one class serves every
// form. Copy Line, Paste to Group, Paste to Line, Preview and Print also
// try the form's parent; Add New, Delete, Edit and Save look at the form
// only. A button whose form has no such command says so and does nothing
// else.
//
// Save and Close calls Save_ with true after taking the toolbar off the
// form, with the form's window held from painting meanwhile. The hold is
// let go however Save_ ends (it may keep the form open, refuse, or fail),
// and a form that stays open gets its toolbar back.
#include "classes/second_base/toolbar.h"

namespace kw::classes::xxbase {

class toolbar_button : public tbr_button {
    Q_OBJECT
public:
    enum class Reach { FormOnly, FormThenParent };
    toolbar_button(const char* className, const char* caption, const char* tip, const char* picture, const char* method,
                   const char* missing, Reach reach, QWidget* parent);
    void Click() override;

protected:
    // The form the button's toolbar serves, or nullptr.
    QObject* toolbarForm() const;
    const char* method_;
    const char* missing_;

private:
    Reach reach_;
};

class tbr_addnew : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_addnew(QWidget* parent = nullptr);
};
class tbr_btn_copyline : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_btn_copyline(QWidget* parent = nullptr);
};
class tbr_btn_pastetogroup : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_btn_pastetogroup(QWidget* parent = nullptr);
};
class tbr_btn_pastetoline : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_btn_pastetoline(QWidget* parent = nullptr);
};
class tbr_btn_preview : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_btn_preview(QWidget* parent = nullptr);
};
class tbr_btn_print : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_btn_print(QWidget* parent = nullptr);
};
class tbr_delete : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_delete(QWidget* parent = nullptr);
};
class tbr_edit : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_edit(QWidget* parent = nullptr);
};
class tbr_save : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_save(QWidget* parent = nullptr);
};
class tbr_saveandclose : public toolbar_button {
    Q_OBJECT
public:
    explicit tbr_saveandclose(QWidget* parent = nullptr);
    void Click() override;
};

} // namespace kw::classes::xxbase
