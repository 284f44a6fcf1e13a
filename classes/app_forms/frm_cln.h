#pragma once
// frm_cln: the base of the cloning screen. It runs without a menu, starts
// from the saved clone options with the line items always copied (cosl)
// and the header settings never (cosh), and offers "Same Customer"
// (chkCosn, bound to cosn). OK closes with oc 1 and stores the clone
// options as they stand; Cancel closes leaving oc as the caller set it and
// stores nothing.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class chk_base;

class frm_cln : public frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_cln(QWidget* parent = nullptr);

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    rt::Value onUnload() override;

    QVBoxLayout* body() const { return frame_.body; }

private:
    FormFrame frame_;
    PushedMenuBar menu_;
    rt::Value callersOc_;
};

} // namespace kw::classes
