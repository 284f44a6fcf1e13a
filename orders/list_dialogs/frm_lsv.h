#pragma once
// xxlsvxxx WITH current name [, list definition [, caption word]]: asks for
// the name a product list is saved under and answers it ("" on Cancel).
// The caller has built the saved-lists array; m.src is 1 after Save, 3
// after Cancel.
#include "classes/base_form/frm_base.h"

class QLineEdit;
class QListWidget;
class QLabel;

namespace kw::orders {

class frm_lsv : public classes::frm_base {
    Q_OBJECT

public:
    explicit frm_lsv(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    rt::Value onUnload() override;

private:
    std::vector<std::string> savedNames() const;
    void save();
    void cancel();

    QLabel* prompt_ = nullptr;
    QListWidget* lists_ = nullptr;
    QLineEdit* saveAs_ = nullptr;
    std::string cname_;
    std::string arrayId_ = "_1460OOA8F";
    std::string ccaption_ = "List";
    std::string listname_;
    std::string arrayName_;
};

} // namespace kw::orders
