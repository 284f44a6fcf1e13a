#pragma once
// The QEL customer address form xxbtoqel: sold-to and ship-to addresses and
// the representative's overrides of the current (or a new) customer's
// global values, on the customer-address base screen. Opened with the
// first-field code and a button argument. m.src: 1 Save (a name is
// required; marks the customer updated and not sent), 2 Refresh (stays open
// and reloads every customer value), 3 Cancel.
#include "classes/app_forms/frm_bto.h"

namespace kw::editions::qel {

class frm_btoqel : public classes::frm_bto {
    Q_OBJECT
    Q_PROPERTY(int CurrentObjParam MEMBER currentObjParam_)

public:
    explicit frm_btoqel(QWidget* parent = nullptr);

    Q_INVOKABLE void currentobj() override;

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;

private:
    void refreshButton();

    int currentObjParam_ = 1;
};

} // namespace kw::editions::qel
