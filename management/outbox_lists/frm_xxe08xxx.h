#pragma once
// xxe08xxx, "Tag Customers to Place in Outbox": the customers of the list
// ven.varr_e08 (array xxcliexp, m.xxne, m.none) to tag and place in the
// outbox with EXPORT8 in the screen's export format (2 when none is given).
// No Find box and no sort; the caller (xxexport) has saved the menu bar.
// The screen closes once placing has left its list empty.
#include "management/order_lists/frm_list_screen.h"

namespace kw::management {

class frm_xxe08xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(int exp_format READ exportFormat)

public:
    explicit frm_xxe08xxx(QWidget* parent = nullptr);
    int exportFormat() const noexcept { return format_; }

protected:
    bool onLoad() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void act(int button) override;

private:
    int format_ = 2;
};

inline constexpr const char* kTagCustomersForm = "xxe08xxx";

} // namespace kw::management
