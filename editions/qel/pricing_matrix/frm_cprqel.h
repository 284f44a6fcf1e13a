#pragma once
// The QEL pricing matrix "Pricing Matrix": a read-only grid of the current
// order's styles and their price in each price class, over the cursor the
// program xxCPRqel fills before it opens the form, and a Close button.
#include "classes/base_form/form_variants.h"

namespace kw::classes {
class grd_base;
}

namespace kw::editions::qel {

class frm_cprqel : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_cprqel(QWidget* parent = nullptr);

protected:
    void createControls() override;

private:
    classes::grd_base* grid_ = nullptr;
};

} // namespace kw::editions::qel
