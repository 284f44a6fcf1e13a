#pragma once
// frm_log: the logo screen's base. On activation (without the base form's
// own activation step) every waiting inbox file is imported without asking
// and without closing the vendor tables, the vendor set-up runs, and the
// form releases itself. A step that fails is reported; the form goes all
// the same, so the program never hangs on its logo.
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class frm_log : public frm_640x480 {
    Q_OBJECT

public:
    explicit frm_log(QWidget* parent = nullptr);

protected:
    void onActivate() override;

private:
    bool ran_ = false;
};

} // namespace kw::classes
