#pragma once
// frm_min: the base of the customer account screen. It saves the menu bar
// and installs the edit menu while it runs, and is captioned with the
// customer's name. Save (src 1) asks savecheck: when it agrees the customer
// is stamped as changed and unsent, the global values are written into the
// customer at nrecno and the form closes; when it refuses the form stays
// open, so that nothing the user typed is lost and the caller never sees a
// Save that wrote nothing. Refresh (src 2) reloads the customer's values;
// Cancel reloads them too and closes with src 3.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class frm_min : public frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_min(QWidget* parent = nullptr);

    // The screen's own check before a Save; it shows its own message.
    Q_INVOKABLE virtual bool savecheck() { return true; }

protected:
    bool onLoad() override;
    void createControls() override;
    rt::Value onUnload() override;

    QVBoxLayout* body() const { return frame_.body; }

private:
    void save();
    void refresh();
    void cancel();

    FormFrame frame_;
    PushedMenuBar menu_;
};

} // namespace kw::classes
