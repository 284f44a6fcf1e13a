#pragma once
// xxo09xxx, "Assign Orphaned Orders": a modeless tag list of the orders
// whose customer is gone (ven.varr_o09, lstXxo), the flags recomputed when
// it opens. "Pick a Customer" (cmdPickCust) opens the customer pick
// xxp08xxx in mode "O", which asks, assigns the tagged orders and takes
// them out of this list; "Delete" (cmdDelete) deletes them with their child
// rows. Both are enabled while an order is tagged. A list left empty shows
// the one disabled row "No More Orphaned Orders...". Closing names the
// deleted orders head office may already have, and puts the current order
// back (none when it was deleted).
#include "management/order_delete/order_removal.h"
#include "management/order_lists/frm_list_screen.h"

namespace kw::management {

class frm_o09xxx : public frm_list_screen {
    Q_OBJECT

public:
    explicit frm_o09xxx(QWidget* parent = nullptr);

    // The orphan flags recomputed and the list built again.
    Q_INVOKABLE void makeorphs();
    // The child rows of the table in the work area for the order of the
    // list's current row.
    Q_INVOKABLE void del_recs(int area);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void loadMenus() override;
    void buildList() override;
    void act(int button) override;
    void closing() override;

private:
    void deleteTagged();

    DeletionWarnings warnings_;
    int customer_ = 0;
    std::string orderKey_;
};

inline constexpr const char* kOrphansForm = "xxo09xxx";

} // namespace kw::management
