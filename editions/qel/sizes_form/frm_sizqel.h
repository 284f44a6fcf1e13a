#pragma once
// The QEL sizes form xxsizqel: the size form with 30 cells in its design
// and the current line's style and colour shown above them.
#include "orders/size_form/frm_siz.h"

class QLineEdit;

namespace kw::editions::qel {

// Trimmed style code, "-", trimmed colour code.
std::string styleColour(const std::string& scode, const std::string& ccode);

class frm_sizqel : public orders::frm_siz {
    Q_OBJECT

public:
    explicit frm_sizqel(QWidget* parent = nullptr);

protected:
    void createControls() override;
    void onRefresh() override;

private:
    QLineEdit* styleDesc_ = nullptr;
    QLineEdit* colourDesc_ = nullptr;
    QLineEdit* styleColour_ = nullptr;
};

} // namespace kw::editions::qel
