#pragma once
// The repaint form xxbrrxxx: a caption-less maximised form that goes away
// on its first activation. Showing and removing it makes everything beneath
// it paint again. brr_xxx runs it.
#include "classes/base_form/frm_base.h"

namespace kw::classes {

class frm_xxbrrxxx : public frm_base {
    Q_OBJECT

public:
    explicit frm_xxbrrxxx(QWidget* parent = nullptr);

protected:
    void onActivate() override;
};

// brr_xxx: shows the repaint form.
void brr_xxx();

} // namespace kw::classes
