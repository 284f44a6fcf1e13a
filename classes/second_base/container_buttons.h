#pragma once
// The dispatching buttons of xxbase that serve their container: cmd_ok,
// cmd_cancel, cmd_checkall and cmd_uncheckall call okay_, cancel_,
// checkall_ or uncheckall_ on the button's parent, else on the parent's
// parent, else tell the user the form has no such method. One class serves
// every form.
#include "classes/second_base/toolbar.h"

namespace kw::classes::xxbase {

class container_button : public tbr_button {
    Q_OBJECT
    // cmd_ok of the tagger toolbar passes its number (1-4); 0 passes nothing.
    Q_PROPERTY(int buttonnumber MEMBER number_)

public:
    container_button(const char* className, const char* caption, const char* picture, const char* method,
                     const char* missing, QWidget* parent);
    void Click() override;

private:
    const char* method_;
    const char* missing_;
    int number_ = 0;
};

class cmd_ok : public container_button {
    Q_OBJECT
public:
    explicit cmd_ok(QWidget* parent = nullptr);
};
class cmd_cancel : public container_button {
    Q_OBJECT
public:
    explicit cmd_cancel(QWidget* parent = nullptr);
};
class cmd_checkall : public container_button {
    Q_OBJECT
public:
    explicit cmd_checkall(QWidget* parent = nullptr);
};
class cmd_uncheckall : public container_button {
    Q_OBJECT
public:
    explicit cmd_uncheckall(QWidget* parent = nullptr);
};

} // namespace kw::classes::xxbase
