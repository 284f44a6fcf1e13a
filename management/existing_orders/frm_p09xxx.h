#pragma once
// xxp09xxx, "Existing Orders": the current customer's orders (or all
// orders when there is no current customer) to open one of them.
//
//   lstXxo         the orders, sorted by the stored preference of "p09"
//                  (descending); a double-click is OK
//   cmd_oc_ok      opens the order under the pointer with its customer;
//                  enabled while there are customers, orders and a row
//   cmd_oc_cancel  closes, the current values reloaded as they were
//   cmdShowAll     "Show All Orders": all orders, sorted again
//   cmdCustOrders  "<name> Orders": the customer's orders again; the two
//                  switch buttons are hidden without a current customer and
//                  exactly one of them is enabled
//
// A Find hit takes the hit order into the pending values (qspickor); Cancel
// undoes that. The window title names the sort column in force.
#include "management/order_lists/frm_list_screen.h"

namespace kw::classes {
class cmd_base;
}

namespace kw::management {

class frm_p09xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(QString hdr_prompt READ hdrPrompt)

public:
    explicit frm_p09xxx(QWidget* parent = nullptr);

    // Takes the order under the list pointer into the pending values.
    Q_INVOKABLE void qspickor();
    Q_INVOKABLE void showAllOrders();
    Q_INVOKABLE void showCustomerOrders();

    QString hdrPrompt() const;

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void createControls() override;
    void onActivate() override;
    void onRefresh() override;
    void closing() override;
    bool actionAllowed(int button) const override;
    void findHit(bool again) override;
    void findMissed(bool again) override;
    std::string definitionId() const override;

private:
    // The key (f3) of the row under the pointer; "" when there is none.
    std::string pointerKey() const;
    void switchView(bool allOrders);
    void titleWindow();

    bool allOrders_ = false;
    std::string customerCount_; // the customer list's count value
    classes::cmd_base* showAll_ = nullptr;
    classes::cmd_base* customerOrders_ = nullptr;
};

inline constexpr const char* kExistingOrdersForm = "xxp09xxx";

} // namespace kw::management
