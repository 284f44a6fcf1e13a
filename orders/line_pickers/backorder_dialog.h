#pragma once
// xxavlimt WITH order flag: how far an order may go beyond the stock on
// hand (1 No Backorders, 2 Limited, 3 Unlimited). With the flag it edits the
// current order's m.oxavlimit (its caller writes the header); without it the
// vendor's preference m.prfavlimit, saved at once with the other "prf*"
// preferences. m.oc: 1 OK, 2 Cancel.
#include "classes/base_form/frm_base.h"

class QButtonGroup;

namespace kw::classes {
class cmd_base;
}

namespace kw::orders {

class frm_xxavlimt : public classes::frm_base {
    Q_OBJECT

public:
    explicit frm_xxavlimt(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;

private:
    void close(int oc);

    QButtonGroup* options_ = nullptr;
    classes::cmd_base* ok_ = nullptr;
    bool order_ = false;
};

} // namespace kw::orders
