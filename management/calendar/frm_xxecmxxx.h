#pragma once
// xxecmxxx: the editor of an item chosen in the calendar (list position,
// from-calendar flag). The position names row position + 1 of xxschedule,
// whose record number and key lead to the item in work area 64; the item is
// read into its global values and the caption is the name of its kind.
// Save writes every value, memo included, into the item, and the contact-
// link row that links the item takes its new date, time and subject (the
// main window's links follow when it is the current customer's). The item
// keeps its vendor code (one that has none takes the active vendor's) and
// the time as typed; a date or time that is no real one is refused with a
// message. Refresh reads the item again; Cancel writes nothing. Whichever
// way it closes, m.u_id is the current customer's again.
#include "classes/base_form/form_variants.h"
#include "management/calendar/item_fields.h"

#include <cstdint>
#include <string>

namespace kw::management {

class frm_xxecmxxx : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxecmxxx(QWidget* parent = nullptr);

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onDestroy() override;

private:
    // Work area 64 on the item; an error when it is gone.
    void goToItem();
    void readItem();
    void save();

    ItemFields fields_;
    uint32_t recno_ = 0;
    std::string cm_id_;
};

inline constexpr const char* kCalendarItemForm = "xxecmxxx";

} // namespace kw::management
