#pragma once
// The QEL cloning form xxclnqel: the cloning base screen (no menu, the clone
// options restored from the stored preferences, line items always cloned,
// the header never, "Same Customer", options stored after OK) with "Same
// Drop Ship", offered only for an order with a drop-ship name. m.oc: 1 OK,
// 2 Cancel.
#include "classes/app_forms/frm_cln.h"

namespace kw::classes {
class chk_base;
}

namespace kw::editions::qel {

class frm_xxclnqel : public classes::frm_cln {
    Q_OBJECT

public:
    explicit frm_xxclnqel(QWidget* parent = nullptr);

protected:
    void createControls() override;
    void onRefresh() override;

private:
    classes::chk_base* sameDropShip_ = nullptr;
};

} // namespace kw::editions::qel
