#pragma once
// The QEL discounts form xxdcnqel: the discount of the current working line,
// chosen only through its list. What may be used, the values the form opens
// and saves with, and what a pick brings are the program xxDtrQel's; on an
// order that can no longer be edited only Cancel works. m.src: 1 Save,
// 2 Refresh, 3 Cancel.
#include "classes/base_form/form_variants.h"

namespace kw::classes {
class cmd_base;
class cnt_pick_code_desc_ord;
}

namespace kw::editions::qel {

class frmDcnQel : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frmDcnQel(QWidget* parent = nullptr);

    classes::cnt_pick_code_desc_ord* discounts() const { return discounts_; }

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;

private:
    bool enabledFor(const char* code);
    void formSave(const char* code);

    classes::cnt_pick_code_desc_ord* discounts_ = nullptr;
    struct Button {
        classes::cmd_base* button;
        const char* code;
    };
    std::vector<Button> buttons_;
};

} // namespace kw::editions::qel
