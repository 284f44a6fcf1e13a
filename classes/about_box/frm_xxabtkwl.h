#pragma once
// xxabtkwl: the about box. It shows the running version, its date (with a
// four-digit year) and the last stored record key; History shows the
// version list in the pick-list form over the box; "Query ID Strings"
// looks for the last key present in the keyed tables and offers to store
// it, but only when it is above the stored counter: a counter set back
// would issue keys again. Continue closes the box. The menu bar is put
// aside while it is open.
//
//   lbl_kwanta, lbl_stored, txt_vrs_vrsion, txt_vrs_datstr, txt_xx_base_36,
//   cmd_continue, cmd_history, cmd_query
#include "classes/app_forms/form_support.h"
#include "classes/base_form/form_variants.h"

#include <string>

namespace kw::classes {

class txt_gen_noedit;

inline constexpr const char* kAboutForm = "xxabtkwl";
// The version list of the History button.
inline constexpr const char* kVersionList = "_R0I0Y2IJL";

class frm_xxabtkwl : public frm_inside_white {
    Q_OBJECT

public:
    explicit frm_xxabtkwl(QWidget* parent = nullptr);

    Q_INVOKABLE void history();
    Q_INVOKABLE void queryIdStrings();

protected:
    bool onLoad() override;
    void createControls() override;
    void onActivate() override;
    rt::Value onUnload() override;

private:
    PushedMenuBar menu_;
};

// "December 27, 2025"; "" for the empty date.
std::string versionDateText(int32_t julianDay);

// The procedure xxabtkwl: the box run modally, the caller's screen
// refreshed afterwards.
void xxabtkwl();

} // namespace kw::classes
