#pragma once
// frm_bto: the base of the customer-address screens. It saves the menu bar
// and installs the edit menu while it runs; the creation argument (default
// 1) picks the field group currentobj focuses on every activation. Save
// refuses an empty customer name (txtnxName, which the screen supplies)
// and otherwise stamps the customer as changed and unsent and closes; the
// caller writes the record. Outcome in src: Save 1, Refresh 2, Cancel 3.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class cmd_src_cancel;
class cmd_src_refresh;
class cmd_src_save;

class frm_bto : public frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(int currentobjparam MEMBER currentobjparam_)

public:
    explicit frm_bto(QWidget* parent = nullptr);

    // Sets the focus from currentobjparam; the screen gives it.
    Q_INVOKABLE virtual void currentobj() {}
    // The Save button's step after src = 1; false when the form stays open.
    Q_INVOKABLE bool save();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    rt::Value onUnload() override;

    // Where the screen places its fields.
    QVBoxLayout* body() const { return frame_.body; }

private:
    int currentobjparam_ = 1;
    FormFrame frame_;
    PushedMenuBar menu_;
};

} // namespace kw::classes
