#pragma once
// frm_hdr: the base of the order-header screen. It saves the menu bar while
// it runs; an unsent order gets the edit menu, a sent one is shown grey
// (218, 218, 218) and without it.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class frm_hdr : public frm_640x480 {
    Q_OBJECT

public:
    explicit frm_hdr(QWidget* parent = nullptr);

protected:
    bool onLoad() override;
    bool onInit(std::vector<rt::Value>& args) override;
    rt::Value onUnload() override;

private:
    PushedMenuBar menu_;
};

} // namespace kw::classes
