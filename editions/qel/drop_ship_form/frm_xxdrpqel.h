#pragma once
// The QEL drop-ship form xxdrpqel: the address the current order is shipped
// to when it does not go to the customer's ship-to address, typed in upper
// case or taken from the previously entered addresses. Opening, Save,
// Cancel and Clear Address are handed to xxHsvQel, which closes the form.
//
// A previous address replaces the whole address: its list has no second
// and third street line, so those are blanked rather than kept from the
// address that was on the form. The picker's hidden code box is bound to a
// scratch value of its own, so a pick never touches the customer's name.
#include "classes/app_forms/frm_drp_xxheader_dbf.h"

namespace kw::classes {
class cnt_pick_code_desc_ord;
}

namespace kw::editions::qel {

class frm_xxdrpqel : public classes::frm_drp_xxheader_dbf {
    Q_OBJECT

public:
    explicit frm_xxdrpqel(QWidget* parent = nullptr);

    classes::cnt_pick_code_desc_ord* country() const { return country_; }

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;

private:
    bool previousPicked();
    void program(const char* word);

    classes::cnt_pick_code_desc_ord* country_ = nullptr;
};

} // namespace kw::editions::qel
