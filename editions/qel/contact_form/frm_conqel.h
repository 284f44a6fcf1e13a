#pragma once
// The QEL order confirmation contact form xxconqel: the order's head-office
// contact (display), an override the representative types or picks from
// the previously used contacts, and the head-office contacts to pick from.
// Every action goes to the edition program xxHsvQel with the form: CONT_INIT
// after Init, CONT_SAVE, CONT_CLEAR and CONT_CANCEL from the three buttons
// (which close nothing themselves), and its GETADDVALS with HQCONTACTS or
// PRECONTACTS after a pick. Opened without parameters; no outcome.
#include "classes/base_form/frm_base.h"

namespace kw::classes {
class cnt_pick_code_desc_base;
}

namespace kw::editions::qel {

class frm_conqel : public classes::frm_base {
    Q_OBJECT

public:
    explicit frm_conqel(QWidget* parent = nullptr);

    classes::cnt_pick_code_desc_base* headOfficeContacts() const { return headOffice_; }
    classes::cnt_pick_code_desc_base* previousContacts() const { return previous_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;

private:
    // After a pick: the screen's function, then the program's values.
    bool pickerValues(classes::cnt_pick_code_desc_base* picker, const char* word);
    void program(const char* word);

    classes::cnt_pick_code_desc_base* headOffice_ = nullptr;
    classes::cnt_pick_code_desc_base* previous_ = nullptr;
};

} // namespace kw::editions::qel
