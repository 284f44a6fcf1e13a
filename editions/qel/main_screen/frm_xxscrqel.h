#pragma once
// The QEL main screen xxscrqel: the main window with the orders list view
// in place of the old orders list. okay_ takes the go-to-size-run request
// along, and an activation after a new order from a product list first
// builds the working lines from the order's saved lines (once).
#include "mainwindow/main_window/frm_mainscreen.h"

namespace kw::editions::qel {

class frm_xxscrqel : public mainwindow::frm_mainscreen {
    Q_OBJECT

public:
    explicit frm_xxscrqel(QWidget* parent = nullptr);

    // Stores the flag as the size-run request, then makes the highlighted
    // order current; without an argument a pending request is cleared.
    Q_INVOKABLE void okay_(bool goToSizeRun = false);

protected:
    void onActivate() override;
};

} // namespace kw::editions::qel
