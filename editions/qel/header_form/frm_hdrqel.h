#pragma once
// The QEL order header form xxhdrqel: order type, reference and P.O.
// number, the four dates, ship via, the sales program, a product list the
// customer submitted, the drop-ship address, the confirmation contact and
// three flags of the current order. The header rules live in the edition
// programs it runs by name: xxLupQel and xxHsdQel GetDates "LOAD" before
// the controls exist, xxHsrQel for the enabled state of its ruled controls,
// xxHsdQel for the values that follow a pick or a date, xxHsvQel for Save,
// Refresh and Cancel (Save never closes the form itself), xxCPRqel for the
// pricing matrix.
//
// Opened with the field to focus (kept lower case in
// Initial_SetFocus_Parm). An unsent order's date becomes today; a sent one
// shows grey with only Cancel enabled. Save - Go To Size Run asks the main
// window for the size run only once the save was completed.
#include "classes/app_forms/frm_hdr.h"

#include <QString>

#include <string>
#include <vector>

class QPlainTextEdit;

namespace kw::classes {
class cmd_base;
class cnt_pick_code_desc_ord;
}

namespace kw::editions::qel {

class frm_hdrqel : public classes::frm_hdr {
    Q_OBJECT
    Q_PROPERTY(QString Initial_SetFocus_Parm MEMBER initialFocusParm_)

public:
    explicit frm_hdrqel(QWidget* parent = nullptr);

    Q_INVOKABLE QString appostro(const QString& text) const;

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;

private:
    struct Ruled {
        QWidget* control;
        std::string key;
        bool right = true;
    };
    void buildProductList(class QGridLayout* area);
    void clearList();
    void addPo();
    void openSubForm(const char* form, QPlainTextEdit* text, bool dropShip);
    void program(const char* word);
    void ruleControl(QWidget* control, const char* key);

    QString initialFocusParm_;
    std::vector<Ruled> ruled_;
    classes::cnt_pick_code_desc_ord* productList_ = nullptr;
    classes::cmd_base* addDate_ = nullptr;
    classes::cmd_base* addPo_ = nullptr;
    classes::cmd_base* clearList_ = nullptr;
    bool clearListRight_ = true;
    QPlainTextEdit* dropShip_ = nullptr;
    QPlainTextEdit* contact_ = nullptr;
};

} // namespace kw::editions::qel
