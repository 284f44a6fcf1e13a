#pragma once
// The QEL cloning form xxclnqel: which parts of the current order a clone
// takes. The clone options cos* come back from the stored preferences when
// it opens and are stored again after OK; the line items are always
// cloned, the header never. "Same Drop Ship" is only offered for an order
// with a drop-ship name. m.oc: 1 OK, 2 Cancel.
#include "classes/base_form/form_variants.h"

namespace kw::classes {
class chk_base;
}

namespace kw::editions::qel {

class frm_xxclnqel : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxclnqel(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onLoad() override;
    void onRefresh() override;
    rt::Value onUnload() override;

private:
    void close(int oc);

    classes::chk_base* sameCustomer_ = nullptr;
    classes::chk_base* sameDropShip_ = nullptr;
    bool ok_ = false;
};

} // namespace kw::editions::qel
