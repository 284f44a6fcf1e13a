#pragma once
// xxdtaxxx: asks for the date as of which availability is shown and
// answers it (an empty date when none is chosen). oc is 1 after OK, 2
// after Cancel; the date comes back either way.
#include "classes/base_form/frm_base.h"

#include <optional>

namespace kw::classes {
class cnt_pick_date_day_cst;
}

namespace kw::orders {

class frm_dtaxxx : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(kw::rt::Value fromdate READ fromdate)

public:
    explicit frm_dtaxxx(QWidget* parent = nullptr);

    // The date of the box, which is bound to the value fromdate.
    rt::Value fromdate() const;

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    rt::Value onUnload() override;

private:
    void close(int oc);

    classes::cnt_pick_date_day_cst* picker_ = nullptr;
    std::optional<rt::Value> chosen_; // the date when a button closed
};

} // namespace kw::orders
