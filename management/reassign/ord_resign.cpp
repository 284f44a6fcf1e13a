/*
 * Runs reassignment as a loop of tagging orders, picking a customer and assigning. Backing out of
 * the pick leads back to the tag list, not out of the routine. Each normal way out of the loop
 * passes through the restore and the refresh at the end.
 */
#include "management/reassign/ord_resign.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/assign_orders.h"
#include "management/customer_pick/customer_rows.h"
#include "management/customer_pick/main_screen.h"
#include "management/customer_pick/pick_a_cust.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/order_tagger.h"
#include "management/reassign/kept_current.h"
#include "runtime/table/work_area.h"

namespace kw::management {

using rt::Value;

namespace {

void pickButton(lists::TaggerArguments& a)
{
    // Slot 0 is the confirming button; it is disabled while the list is empty or nothing is
    // checked.
    a.okCaption[0] = "\\<Pick a Customer";
    a.disableNoItems[0] = true;
    a.disableNoneChecked[0] = true;
}

} // namespace

void ord_resign()
{
    KeptCurrent kept;
    kept.remember();
    while (!tagOrders("varr_r09", "Reassign Orders", pickButton).empty()) {
        if (!pick_a_cust(true, false, false))
            continue;
        // The tagger leaves the picked customer's row current.
        rt::WorkArea& customers = lists::listCursor("xxclients");
        // The row is copied out of the cursor, so the assignment does not depend on where the
        // cursor stands later.
        const CustomerRow picked = customerRow("xxclients", true, static_cast<int>(customers.recno()));
        if (!picked.pickable())
            continue;
        lists::setGlobalValue("oc", Value::numeric(1, 0));
        // A false answer ends the whole loop, while true shows the remaining orders again.
        if (!ord_reasign(picked))
            break;
    }
    kept.restore();
    refreshMainScreen();
}

} // namespace kw::management
