#pragma once
// The base of the line-entry screens ("Line Items - " and the customer): the
// order's lines (list xxitems: display text, record number in itt, line
// key), the number of lines, units and price, Delete 0's, Size Runs, OK and
// Cancel, the prompt box kept per vendor (lin_prmpt in yylin), the bar-code
// wand on the vendor's hot key and the size form for new lines. Editions
// derive their screen from it and fill in the two scan hooks.
#include "classes/base_form/frm_base.h"

#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace kw::classes {
class cmd_base;
class txt_base;
} // namespace kw::classes

namespace kw::orders {

class frm_lin : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(QString lst_xxi_array_id MEMBER arrayId_)
    Q_PROPERTY(int x_id_length MEMBER xIdLength_)
    Q_PROPERTY(int lin_bcode_length MEMBER barCodeLength_)
    Q_PROPERTY(QString scan_x_id_value MEMBER scannedKey_)
    Q_PROPERTY(QString scan_lin_bcode_value MEMBER scannedBarCode_)
    Q_PROPERTY(QString Season_Name MEMBER seasonName_)
    Q_PROPERTY(QString Collection_Name MEMBER collectionName_)

public:
    explicit frm_lin(QWidget* parent = nullptr);

    Q_INVOKABLE void activate_scan(bool on);
    Q_INVOKABLE void activate_delete(bool on);
    Q_INVOKABLE void delete_item();
    Q_INVOKABLE void scan_x_id();
    Q_INVOKABLE void scan_lin_bcode();
    Q_INVOKABLE void addnewsize();
    Q_INVOKABLE void makeok2allfalse();
    // The set-up for style and colour entry: the list ids, prompts and
    // values of the edition's adding step, the season and collection names
    // and the sales channel's embroidery placement flag.
    Q_INVOKABLE void load_ven_specific();
    // The line of list row `row` in the size form (choosing a row).
    void chooseRow(int row);
    void deleteZeros();
    void sizeRuns();
    void ok();
    void cancel();

    QString scannedKey() const { return scannedKey_; }
    QString scannedBarCode() const { return scannedBarCode_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void onRelease() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The edition's steps after a scan: the product found by key is the
    // current catalog line; a bar code is in scan_lin_bcode_value.
    virtual void scan_x_id_validate() {}
    virtual void scan_lin_bcode_find() {}

private:
    void rebuildList();
    void close(int oc);
    std::string sizeForm() const;

    QLineEdit* title_ = nullptr;
    QListWidget* list_ = nullptr;
    classes::txt_base* lines_ = nullptr;
    classes::txt_base* units_ = nullptr;
    classes::txt_base* price_ = nullptr;
    classes::cmd_base* deleteZeros_ = nullptr;
    classes::cmd_base* sizeRuns_ = nullptr;
    QCheckBox* prompt_ = nullptr;
    QString arrayId_;
    int xIdLength_ = 10;
    int barCodeLength_ = 0;
    QString scannedKey_, scannedBarCode_;
    QString seasonName_, collectionName_;
    std::string scanKey_;
    bool filling_ = false;
    int menusPushed_ = 0;
};

} // namespace kw::orders
