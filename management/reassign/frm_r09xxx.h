#pragma once
// xxr09xxx, "Reassign Orders": a modeless tag list of the orders of
// ven.varr_r09 (lstXxo). "Pick a Customer" (cmdPickCust, enabled while an
// order is tagged) opens the customer pick xxp08xxx in mode "R", which asks,
// writes the tagged orders by key, rebuilds this list and refreshes it.
// Opening recomputes every order's orphan flag. The current customer and
// order are kept by key while the screen is open and put back when it
// closes (the new customer when the current order was reassigned).
#include "management/order_lists/frm_list_screen.h"
#include "management/reassign/kept_current.h"

namespace kw::management {

class frm_r09xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(QString array_id READ arrayId)
    Q_PROPERTY(QString hdr_column READ hdrColumn)

public:
    explicit frm_r09xxx(QWidget* parent = nullptr);

    QString arrayId() const;
    QString hdrColumn() const { return QStringLiteral("1"); }

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void loadMenus() override;
    void act(int button) override;
    void closing() override;

private:
    KeptCurrent kept_;
};

inline constexpr const char* kReassignForm = "xxr09xxx";

} // namespace kw::management
