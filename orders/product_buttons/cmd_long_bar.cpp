/*
 * Shows a product list for tagging and reports the picked rows one by one. Initialisation settles
 * the array's name and may build it; a click stops scanning, opens the list in one of two screens
 * and turns scanning on again. Both screens leave their outcome in the public oc and in the list's
 * tags, so the code after them is shared.
 */
#include "orders/product_buttons/cmd_long_bar.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/built/list_forms.h"
#include "orders/product_buttons/list_view_rows.h"
#include "orders/product_buttons/product_tagger.h"
#include "runtime/ui/form.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/codepage.h"

#include <QMetaObject>

namespace kw::orders {

using rt::Value;

// Climbs from the control itself through its parents and calls the first widget that has
// activate_scan(bool). When none has it, nothing happens.
void activateScan(QWidget* control, bool on)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (w->metaObject()->indexOfMethod("activate_scan(bool)") >= 0) {
            QMetaObject::invokeMethod(w, "activate_scan", Q_ARG(bool, on));
            return;
        }
}

cmd_long_bar::cmd_long_bar(QWidget* parent, const char* className) : cmd_base(parent, className) {}

void cmd_long_bar::onInit()
{
    cmd_base::onInit();
    // Comes before the array is built because the callback may supply the missing name.
    if (array_id_.trimmed().isEmpty() && Choose_Array_ID)
        Choose_Array_ID(*this);
    if (make_array_init_ && !array_id_.trimmed().isEmpty())
        core::callProcedure("makearray", {Value::character(rt::fromQString(array_id_.trimmed()))});
    if (Get_Additional_Caption)
        Get_Additional_Caption(*this);
}

void cmd_long_bar::classClick()
{
    activateScan(this, false);
    try {
        openList();
    } catch (...) {
        // Scanning is turned on again before the error travels on; otherwise a failed list would
        // leave it off.
        activateScan(this, true);
        throw;
    }
    activateScan(this, true);
}

void cmd_long_bar::openList()
{
    const std::string id = rt::fromQString(array_id_.trimmed());
    const std::string title = withoutHotKey(rt::fromQString(caption()));
    // Only the vendor's own list-view rows count here.
    const std::string name = productListViewName(id, rt::fromQString(listviewname_));
    // Remembers the selected work area, so that the row lookup cannot leave another one selected.
    const int was = rt::workAreas().selected();
    const bool viewForVendor = hasListViewRow(core::vendorText("v_id"), name);
    rt::workAreas().select(was);
    if (!viewForVendor) {
        lists::TagListCall call;
        call.id = id;
        call.caption = title;
        call.pictureColumn = bmp_column_;
        call.availability = true;
        call.statusColumn = status_column_;
        call.pictureLocation = bmp_location_;
        call.colourColumn = color_column_;
        call.pictureColumn2 = bmp_column2_;
        call.pictureColumn3 = bmp_column3_;
        call.pictureColumn4 = bmp_column4_;
        call.orderColumn = columnorderentered_;
        call.doubleClickColumn = bmp_column_doubleclick_;
        lists::tag_xxx(call);
    } else {
        core::callProcedure("makearray", {Value::character(id)});
        ProductTaggerLook look = controlLook(*this, id);
        look.caption = title;
        runProductTagger(look);
    }
    const Value oc = core::globalValue("oc");
    // Leaving without oc 1 drops the tags, so abandoned picks do not linger in the list.
    if (!oc.isNumber() || oc.number() != 1) {
        untagAllListRows(id);
        return;
    }
    for (const int row : taggedListRows(id)) {
        // Untagged before it is announced, so the callback and the signal's receivers find the row
        // already cleared.
        untagListRows(id, {row});
        if (Tag_List_Item)
            Tag_List_Item(row);
        emit listItemTagged(row);
    }
}

} // namespace kw::orders
