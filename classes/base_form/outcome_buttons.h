#pragma once
// The standard outcome buttons. A modal screen tells its caller what the
// user chose through two globals, read after it has closed:
//   oc  1 OK (start value), 2 Cancel, 3 an answer the dialog defines;
//   src 0 nothing yet (start value), 1 Save, 2 Refresh, 3 Cancel; it keeps
//       its value until an outcome button sets it again.
// Save, Refresh and OK-Cancel leave the screen open for its own code to
// decide; Cancel (src) and OK release it. OK is the default button (Enter)
// and OK-Cancel the cancel button (Escape) of the screen they sit on.
#include "classes/base_form/cmd_base.h"

namespace kw::classes {

// Sets oc or src: the visible global, else a new public one.
void setOutcome(const char* name, int value);

class cmd_src_save : public cmd_base {
    Q_OBJECT

public:
    explicit cmd_src_save(QWidget* parent = nullptr);

protected:
    void classClick() override;
};

class cmd_src_refresh : public cmd_base {
    Q_OBJECT

public:
    explicit cmd_src_refresh(QWidget* parent = nullptr);

protected:
    void classClick() override;
};

class cmd_src_cancel : public cmd_base {
    Q_OBJECT

public:
    explicit cmd_src_cancel(QWidget* parent = nullptr);

protected:
    void classClick() override;
};

class cmd_oc_ok : public cmd_base {
    Q_OBJECT

public:
    explicit cmd_oc_ok(QWidget* parent = nullptr);

protected:
    void classClick() override;
};

class cmd_oc_cancel : public cmd_base {
    Q_OBJECT

public:
    explicit cmd_oc_cancel(QWidget* parent = nullptr);

protected:
    void classClick() override;
};

} // namespace kw::classes
