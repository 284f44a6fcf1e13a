/*
 * Gives the customer and order date pickers their box family and weekday box role, and lets the
 * order picker tie its controls to the order's lines.
 */
#include "classes/pickers/cnt_pick_date_day_variants.h"

#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"

namespace kw::classes {

cnt_pick_date_day_cst::cnt_pick_date_day_cst(QWidget* parent, const char* className)
    : cnt_pick_date_day_base(parent, className, PickerFamily::Customer, PickerBoxRole::NoEdit)
{
}

cnt_pick_date_day_ord::cnt_pick_date_day_ord(QWidget* parent, const char* className)
    : cnt_pick_date_day_base(parent, className, PickerFamily::Order, PickerBoxRole::Display)
{
}

void cnt_pick_date_day_ord::onInit()
{
    if (!disableWithoutLines_) {
        cnt_pick_date_day_base::onInit();
        return;
    }
    // A global that is not a number counts as no lines. This path skips the base onInit, so the
    // weekday box is not refreshed here.
    const rt::Value lines = core::globalValue("o_nolines");
    const bool withLines = lines.isNumber() && lines.number() > 0;
    dateBox()->setEnabled(withLines);
    pickButton()->setEnabled(withLines);
}

} // namespace kw::classes
