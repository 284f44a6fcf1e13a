#pragma once
// xxexport, "Place Data in Outbox": how many customers and orders can be
// placed in the outbox, and the way to the two tag lists that place them
// (xxe08xxx for customers, xxe09xxx for orders) with the screen's export
// format. The counts are taken again after each return from a list.
//
//   lblHeadsUp, edtHeadsUp   "HEADS UP!" and the read-only alert text
//   lblExportData            "EXPORT DATA"
//   cmdCustomers, cmdOrders  caption " - <count>" while the count is not 0;
//                            enabled only then (Orders also only while the
//                            edition's exp_ordini allows it)
//   cmdClose                 also Esc
//
// A count whose list filter cannot be evaluated is unknown (-1): its
// button shows "?" and stays enabled, so that the list screen reports the
// definition's fault.
#include "classes/base_form/form_variants.h"

#include <optional>
#include <string>

class QPlainTextEdit;

namespace kw::classes {
class cmd_base;
}

namespace kw::comm {

// The rows of the list definition's source that pass its filter (its
// relations set, so an order filter may refer to the customer); nullopt
// when the filter or the relations cannot be evaluated; 0 without a
// definition. filter receives the definition's filter.
std::optional<int> countListFilter(const std::string& definitionId, std::string& filter);

class Frm_xxexport : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(int exp_format READ expFormat)
    Q_PROPERTY(int no_customers READ noCustomers)
    Q_PROPERTY(int no_orders READ noOrders)
    Q_PROPERTY(bool RecvdMsg READ recvdMsg)

public:
    explicit Frm_xxexport(QWidget* parent = nullptr);
    ~Frm_xxexport() override;

    int expFormat() const noexcept { return format_; }
    int noCustomers() const noexcept { return customers_; }
    int noOrders() const noexcept { return orders_; }
    bool recvdMsg() const noexcept { return recvdMsg_; }

    // Counts again and refreshes the buttons (each activation).
    Q_INVOKABLE void recount();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void onDestroy() override;

private:
    void openList(const char* screen);
    void closeDown();

    int format_ = 2;
    int customers_ = 0;
    int orders_ = 0;
    bool recvdMsg_ = false;
    bool menuPushed_ = false;
    bool closed_ = false;
    QPlainTextEdit* alert_ = nullptr;
    classes::cmd_base* customersButton_ = nullptr;
    classes::cmd_base* ordersButton_ = nullptr;
    classes::cmd_base* close_ = nullptr;
};

inline constexpr const char* kPlaceDataForm = "xxexport";

} // namespace kw::comm
