#pragma once
// The size form: the quantities of one order line entered size by size,
// written at once into the current row of the working lines. Editions
// derive their own form ("xxSiz" + v_id) and may place cells themselves;
// whatever the design holds, the form makes the cells its line's scale
// needs (cnt_siz_bucket<N>, N from 1 to znums) when it opens.
//
// WITH mode: "ADDING" gives the third button the role OK To All, any other
// mode the role Cancel with a copy of the line taken to restore. m.oc: 1 OK
// To Size Run, 2 Cancel, 3 OK To All; m.saveitemt true after 1 and 3.
#include "classes/base_form/form_variants.h"

#include <vector>

class QGridLayout;
class QLabel;

namespace kw::classes {
class cmd_base;
class txt_base;
} // namespace kw::classes

namespace kw::orders {

class frm_siz;

// One size: its quantity (txtSz, the line's nz<N>), label (lbl) and
// availability (txtWz, wz<N>). N comes from the name after its 14-character
// prefix "cnt_siz_bucket".
class cnt_siz_bucket : public QWidget {
    Q_OBJECT

public:
    cnt_siz_bucket(int size, QWidget* parent = nullptr);
    int size() const;
    classes::txt_base* txtSz() const { return sz_; }
    QLabel* lbl() const { return lbl_; }
    classes::txt_base* txtWz() const { return wz_; }

private:
    classes::txt_base* sz_ = nullptr;
    QLabel* lbl_ = nullptr;
    classes::txt_base* wz_ = nullptr;
};

class frm_siz : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(int bucketcount READ bucketcount WRITE setBucketcount)

public:
    explicit frm_siz(QWidget* parent = nullptr);
    int bucketcount() const noexcept { return bucketcount_; }
    void setBucketcount(int n) { bucketcount_ = n; }

    Q_INVOKABLE void addunits();
    Q_INVOKABLE void addprice();
    Q_INVOKABLE bool sizevalid(int size);
    Q_INVOKABLE void sizerefresh(int size);
    // A cell is entered: its entry rule for the size-run values and keys.
    void sizeEntered(int size);

    cnt_siz_bucket* bucket(int size) const;

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;

private:
    void okToSizeRun();
    void thirdButton();
    void close(int oc);
    void sizeKeysOff();
    void refreshTotals();

    QGridLayout* cells_ = nullptr;
    classes::cmd_base* ok_ = nullptr;
    classes::cmd_base* third_ = nullptr;
    classes::txt_base* units_ = nullptr;
    classes::txt_base* price_ = nullptr;
    classes::txt_base* unitPrice_ = nullptr;
    int bucketcount_ = 0;
    int sizes_ = 0;
    bool adding_ = false;
};

} // namespace kw::orders
