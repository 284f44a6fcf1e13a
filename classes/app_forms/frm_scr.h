#pragma once
// frm_scr: the base of the main screen; nothing beyond the full-size base
// form.
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class frm_scr : public frm_640x480 {
    Q_OBJECT

public:
    explicit frm_scr(QWidget* parent = nullptr) : frm_640x480(parent) {}
};

} // namespace kw::classes
