#pragma once
// The QEL account information form xxminqel: the current customer's
// account terms as head office keeps them, with three code displays and
// four "1" flags, on the account base screen (its Save writes the customer
// row, Refresh reloads it and stays, Cancel reloads it and closes; m.src 1,
// 2, 3).
#include "classes/app_forms/frm_min.h"

#include <string>

class QLineEdit;

namespace kw::editions::qel {

// The code displays: the trimmed code, " - " and its meaning.
std::string poRequiredText(const rt::Value& code);
std::string accountTypeText(const rt::Value& code, const rt::Value& description);
std::string freightMethodText(const rt::Value& code);

class frm_minqel : public classes::frm_min {
    Q_OBJECT

public:
    explicit frm_minqel(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;

private:
    QLineEdit* poRequired_ = nullptr;
    QLineEdit* accountType_ = nullptr;
    QLineEdit* freight_ = nullptr;
};

} // namespace kw::editions::qel
