#pragma once
// frm_drp: the base of the drop-ship screen over the drop-ship table (work
// area 13). While it is open o_idnow keeps the order's key. A sent order
// opens read-only (only Cancel works); an unsent one gets the edit menu,
// and Remove Address only when the order has a drop-ship row. Remove asks
// first: Yes closes with oc 3 (the caller deletes the row), No closes with
// oc as it was. Save (src 1) asks savecheck: when it agrees the row is
// written (appended when there is none) and the form closes, else it stays
// open. Refresh (src 2) and Cancel (src 3, closing) reload the row.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

namespace kw::classes {

class cmd_base;
class cmd_src_cancel;

class frm_drp : public frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_drp(QWidget* parent = nullptr);

    Q_INVOKABLE virtual bool savecheck() { return true; }

protected:
    bool onLoad() override;
    void createControls() override;
    void onActivate() override;
    rt::Value onUnload() override;

    QVBoxLayout* body() const { return frame_.body; }

private:
    void removeAddress();
    void save();
    void reload();

    FormFrame frame_;
    PushedMenuBar menu_;
    cmd_base* remove_ = nullptr;
    cmd_src_cancel* cancel_ = nullptr;
    rt::Value idNow_;
};

} // namespace kw::classes
