#pragma once
// xxpickcm: the current customer's contact items of one kind (m.contype),
// from the built list "_QUY1AHEVI" (array xxcmstuff, pointer m.xxcm, count
// m.nocm), to choose the one the customer's link names, and to add, change
// and delete items.
//
//   lstCmstuff                 the items; enabled only while there are any
//   cmdAdd, cmdModify, cmdDelete   m.amd 1, 2, 3 and the routine amd with the
//                              kind; the screen stays open
//   cmdOk, cmdCancel, cmdClear     m.occ 1, 2, 3; each closes the screen
//
// It opens on the item linked now (m.<prefix>_id); with none, Modify,
// Delete, OK and Clear start disabled. Entering the list chooses its first
// row when none is chosen and enables Add, Modify, Delete and OK; choosing
// a row (double-click, Enter) is Modify. After an Add that was saved Modify,
// Delete and OK are enabled; after a Delete that was done (no row chosen
// any more) Modify, Delete, Cancel and Clear are disabled, so that the
// screen is left with OK, which then clears the link, or by choosing a row
// first. While it is open the status line reads "Schedule <title>...".
#include "classes/base_form/frm_base.h"

#include <array>

class QListWidget;

namespace kw::classes {
class cmd_base;
}

namespace kw::management {

class frm_xxpickcm : public classes::frm_base {
    Q_OBJECT

public:
    explicit frm_xxpickcm(QWidget* parent = nullptr);

    // Add (1), Modify (2) or Delete (3), as the buttons run them.
    Q_INVOKABLE void action(int amd);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum Button { Add, Modify, Delete, Ok, Cancel, Clear };
    void enable(std::initializer_list<Button> buttons, bool on);
    void listEntered();
    void close(int occ);

    QListWidget* list_ = nullptr;
    std::array<classes::cmd_base*, 6> buttons_{};
    std::array<bool, 6> rights_{};
    int kind_ = 0;
    bool showing_ = false;
};

inline constexpr const char* kContactPickForm = "xxpickcm";
inline constexpr const char* kContactItemList = "_QUY1AHEVI";

} // namespace kw::management
