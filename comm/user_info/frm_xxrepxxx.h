#pragma once
// xxrepxxx: the representative's own phone, fax, mobile and e-mail, the one
// record of the user-information table (work area 394, marked for export
// on every save). The boxes hold the values while the screen is open; Save
// replaces the record with them, the computer code and name in force and
// the export mark; Refresh shows the stored values again; Cancel (oc 2)
// closes without saving. The e-mail is kept in capitals. The table stays
// open and selected afterwards.
//
//   txt_rin_phone, txt_rin_fax, txt_rin_mobile, txt_rin_email
//   cmd_src_save, cmd_src_refresh, cmd_oc_cancel
#include "classes/base_form/form_variants.h"

#include <array>

class QLineEdit;

namespace kw::comm {

inline constexpr const char* kUserInfoForm = "xxrepxxx";
inline constexpr int kUserInfoArea = 394;

class frm_xxrepxxx : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxrepxxx(QWidget* parent = nullptr);

protected:
    bool onLoad() override;
    void createControls() override;

private:
    void fill();
    void save();

    std::array<QLineEdit*, 4> boxes_{};
};

} // namespace kw::comm
