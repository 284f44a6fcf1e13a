#pragma once
// The date pickers of the customer and order screens:
//   cnt_pick_date_day_cst  an edit date box and a no-edit weekday box
//   cnt_pick_date_day_ord  an edit date box and a display weekday box; with
//       Disable_if_line_items_have_been_picked set (no screen sets it) the
//       date box and the button are enabled only while the current order
//       has lines (o_nolines above 0), and the rest of the creation is not
//       run.
#include "classes/pickers/cnt_pick_date_day_base.h"

namespace kw::classes {

class cnt_pick_date_day_cst : public cnt_pick_date_day_base {
    Q_OBJECT

public:
    explicit cnt_pick_date_day_cst(QWidget* parent = nullptr, const char* className = "cnt_pick_date_day_cst");
};

class cnt_pick_date_day_ord : public cnt_pick_date_day_base {
    Q_OBJECT
    Q_PROPERTY(bool Disable_if_line_items_have_been_picked MEMBER disableWithoutLines_)

public:
    explicit cnt_pick_date_day_ord(QWidget* parent = nullptr, const char* className = "cnt_pick_date_day_ord");

    void onInit() override;

private:
    bool disableWithoutLines_ = false;
};

} // namespace kw::classes
