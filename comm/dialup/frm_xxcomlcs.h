#pragma once
// xxcomlcs: the dial-up call dialog. Opened with the head-office flag, it
// reads the settings of the call (getcommset), shows them read-only and
// leaves the button pressed in m.oc: Launch (1) and Cancel (2) close it,
// Settings (3) opens xxcomset and shows the values again afterwards. Launch
// is enabled only while the terminal program the settings name exists;
// without one the dialog says so. While it is open the menu bar is saved
// and empty.
#include "classes/base_form/form_variants.h"

#include <array>

class QLineEdit;

namespace kw::classes {
class cmd_base;
}

namespace kw::comm {

class frm_xxcomlcs : public classes::frm_inside_white {
    Q_OBJECT

public:
    explicit frm_xxcomlcs(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void onDestroy() override;

private:
    void settings();
    bool terminalExists() const;

    std::array<QLineEdit*, 8> values_{};
    classes::cmd_base* launch_ = nullptr;
    bool menuPushed_ = false;
};

inline constexpr const char* kDialUpCallForm = "xxcomlcs";

// Whether the terminal program a setting names exists as a file.
bool terminalProgramExists(const std::string& path);

} // namespace kw::comm
