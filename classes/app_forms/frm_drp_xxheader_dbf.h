#pragma once
// frm_drp_xxheader_dbf: the base of the drop-ship screen whose address is
// kept in the order header. Two framed areas, "DROP SHIP INFO" and "CHOOSE
// A DROP SHIP"; Save sets src 1 and Cancel oc 2, both leaving the form open
// for the screen's own steps, which close it. Clear Address asks first; Yes
// sets oc 3 and runs the function clearaddprog names (by registered name,
// with the button's name), answering what it answers. The orig_od
// properties (held as the form's own values: texts, and the two flags
// odnotprev and odaddship) keep the address as it was when the screen
// opened.
//
// cntPrevious, the previously entered addresses (list "_3DY0MNSS5", array
// xxdrpshipa made when it is created, list view DROPSHIP), is the order
// area's code-and-description picker showing only its lookup button; after
// the picker's own additional-values step, copying the chosen address is
// the screen's.
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"
#include "runtime/value/value.h"

#include <QString>

namespace kw::classes {

class cnt_pick_code_desc_ord;

class frm_drp_xxheader_dbf : public frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(QString clearaddprog MEMBER clearaddprog)

public:
    explicit frm_drp_xxheader_dbf(QWidget* parent = nullptr);

    Q_INVOKABLE virtual bool savecheck() { return true; }
    Q_INVOKABLE virtual bool refresh_check() { return true; }
    Q_INVOKABLE virtual bool cancel_check() { return true; }
    // Clear Address; what clearaddprog answered, else false.
    Q_INVOKABLE kw::rt::Value clearAddress();

    cnt_pick_code_desc_ord* previous() const { return previous_; }

    QString clearaddprog;

protected:
    void createControls() override;

    // The framed areas the screen fills.
    QVBoxLayout* info() const { return info_; }
    QVBoxLayout* choose() const { return choose_; }

private:
    QVBoxLayout* info_ = nullptr;
    QVBoxLayout* choose_ = nullptr;
    cnt_pick_code_desc_ord* previous_ = nullptr;
};

} // namespace kw::classes
