#pragma once
// xxeditcm: the editor of one contact item of the current customer, opened
// by the add / modify / delete routine of the customer's pick list (its
// launcher of the same name passes on the optional from-calendar flag). It
// edits the item's global values (cm_id, u_id, cmtype, cmdate, cmtime,
// cmregard, cmmemo, cmnname, cmv_id) and reports Save, Refresh or Cancel in
// m.src. Caption "Add" (m.amd 1) or "Modify", a blank and m.wintitle.
//
// Pick-list path (flag off): the item takes the pick list's kind m.contype
// and is saved, reloaded or blanked by srcxx with the contact-item list
// "_QUY1AHEVI", which follows the item. Library path (flag on): Save writes
// the row the caller positioned in work area 64, after appending one with a
// new key for a new item. Either way a new item gets the customer name and
// the active vendor's code; an existing one keeps the vendor code it has.
// A Save of a completely empty item is not offered (empty_save), and a date
// or time that is no real one is refused with a message.
#include "classes/base_form/form_variants.h"
#include "management/calendar/item_fields.h"

namespace kw::classes {
class cmd_base;
}

namespace kw::management {

class frm_xxeditcm : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxeditcm(QWidget* parent = nullptr);
    ~frm_xxeditcm() override;

    // empty_save: Save enabled while any of the four values is not empty.
    Q_INVOKABLE void empty_save();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onDestroy() override;

private:
    void outcome(int src);
    void bindDateKeys(bool on);

    ItemFields fields_;
    classes::cmd_base* save_ = nullptr;
    bool fromCalendar_ = false;
    bool dateKeysBound_ = false;
};

// The registered form names.
inline constexpr const char* kItemEditorForm = "xxeditcm";

// The open item editor, if any.
frm_xxeditcm* openItemEditor();

// Whether the item's values are all empty (date, time, subject, memo).
bool itemValuesEmpty();

} // namespace kw::management
