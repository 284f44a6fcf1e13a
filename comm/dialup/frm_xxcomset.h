#pragma once
// xxcomset: the dial-up settings of the running call, edited in place in
// their global values and written back (putcommset) only on Save; Refresh
// and Cancel read the file again. Save is offered only while the terminal
// program named in its field exists (xfilecheck). A Save that cannot write
// the file says so and the form stays open.
//
//   txt_csphonenum (30)  txt_cscallwait (7)  txt_csdialpfix (7)
//   txt_cswaitcnct, txt_csmaxidial, txt_cscallpaus (up to 3 digits)
//   txt_cspcpxfile       the terminal program, upper case; a change is checked
//   chk_dcw              "Disable Call Waiting": cscwdisabl "T" or "F"
//   cmd_pcpxfile         picks the terminal program with the file dialog
//   cmd_src_save, cmd_src_refresh, cmd_src_cancel
#include "classes/base_form/form_variants.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace kw::classes {
class cmd_base;
}

namespace kw::comm {

class frm_xxcomset : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxcomset(QWidget* parent = nullptr);

    // Save enabled while the terminal program exists; else the box says it
    // does not and the focus goes to its field.
    Q_INVOKABLE void xfilecheck();
    // m.dcw from cscwdisabl.
    Q_INVOKABLE void dcw2logic();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;

private:
    void pickProgram();
    void leftField(size_t i);

    std::array<QLineEdit*, 7> fields_{};
    QCheckBox* dcw_ = nullptr;
    classes::cmd_base* save_ = nullptr;
    bool showing_ = false;
};

inline constexpr const char* kDialUpSettingsForm = "xxcomset";

} // namespace kw::comm
