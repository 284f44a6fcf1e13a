#pragma once
// xxp08xxx, "Pick a Customer": the customer list (lstXxn over the list of
// the customer list's definition), the Find box, OK, Cancel and New Order.
// Opened with the credit-check flag, the cloning flag and the mode ("R"
// reassigns the orders tagged in xxr09xxx, "O" assigns those tagged in
// xxo09xxx to the picked customer; the mode counts only when all three are
// passed).
//
// OK and New Order are enabled only while the highlighted row is a
// customer that may be picked (a record, no "\" in front), New Order only
// in a plain pick. OK makes the customer current and active with no
// current order (when cloning the current customer and order stay); New
// Order does the same and leaves the main window the request to start a
// new order. The sort menu's entries call sort_cust with a list id, which
// becomes the customer list's order for every customer list from then on.
#include "management/order_lists/frm_list_screen.h"

namespace kw::management {

class frm_p08xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(bool Do_CrCheck MEMBER creditCheck_)
    Q_PROPERTY(bool lcloning MEMBER cloning_)
    Q_PROPERTY(QString cType MEMBER mode_)
    Q_PROPERTY(QString check_lib MEMBER checkLib_)

public:
    explicit frm_p08xxx(QWidget* parent = nullptr);

    // The customer list in the order of the list definition `listId`.
    Q_INVOKABLE void sort_cust(const QString& listId);
    // OK and New Order enabled as the highlighted row allows.
    Q_INVOKABLE void crcheck();
    Q_INVOKABLE void ord_reasign();
    Q_INVOKABLE void orphasign();

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void buildList() override;
    void act(int button) override;
    void closing() override;
    bool actionAllowed(int button) const override;
    void chooseRefused() override;
    std::string definitionId() const override;

private:
    bool plainPick() const;
    void highlightCurrentCustomer();
    void removeCreditMarks();
    void addSortBars();

    bool creditCheck_ = false;
    bool cloning_ = false;
    QString mode_;
    QString checkLib_;
    bool newOrder_ = false;
    bool barsAdded_ = false;
};

inline constexpr const char* kCustomerPickForm = "xxp08xxx";

} // namespace kw::management
