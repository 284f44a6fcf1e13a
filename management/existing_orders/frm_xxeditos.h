#pragma once
// xxeditos, "Order Status": the two state flags of the current order.
//
//   chkEditable   "Order is Editable" (o_notsent)
//   chkAvupdate   "Order Updated by Availability" (o_avupdate)
//   cmgSrc        Cmd_src_save, Cmd_src_refresh, Cmd_src_cancel (m.src)
//
// The boxes edit copies. Save gives the copies to m.o_notsent and
// m.o_avupdate and writes both into the stored order (a new order keeps
// them for its first save); Cancel leaves everything as it was; Refresh
// reloads the order's values (blank for a new order) and stays open.
// Making an order editable again that was sent or waits in the outbox asks
// first: placed again, it would reach head office twice.
#include "classes/base_form/form_variants.h"

namespace kw::classes {
class chk_base;
class cmg_base;
} // namespace kw::classes

namespace kw::management {

class frm_xxeditos : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxeditos(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void takeValues();
    void save();
    void refreshOrder();

    classes::chk_base* editable_ = nullptr;
    classes::chk_base* avupdate_ = nullptr;
    classes::cmg_base* buttons_ = nullptr;
};

inline constexpr const char* kOrderStatusForm = "xxeditos";

// The screen program: runs the form.
void xxeditos();

} // namespace kw::management
