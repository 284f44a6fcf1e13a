#include "management/orphans/orph_asign.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/assign_orders.h"
#include "management/customer_pick/customer_rows.h"
#include "management/customer_pick/main_screen.h"
#include "management/customer_pick/pick_a_cust.h"
#include "management/order_delete/order_removal.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/order_tagger.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

void pickAndDeleteButtons(lists::TaggerArguments& a)
{
    a.okCaption[0] = "\\<Pick a Customer";
    a.okCaption[1] = "\\<Delete";
    a.okPicture[1] = "images\\sms_delete_16_h.bmp";
    a.disabledPicture[1] = "images\\sms_delete_16_d.bmp";
    for (int b : {0, 1}) {
        a.disableNoItems[b] = true;
        a.disableNoneChecked[b] = true;
    }
}

// False when the edition stopped the assignment.
bool assign()
{
    if (!pick_a_cust(true, false, false) || lists::globalWhole("oc") != 1)
        return true;
    rt::WorkArea& customers = lists::listCursor("xxclients");
    const CustomerRow picked = customerRow("xxclients", true, static_cast<int>(customers.recno()));
    // The question and the writes work on the orphan list.
    core::callProcedure("openarray", {Value::character(vendorFieldText("varr_o09"))});
    return orphasign(picked);
}

} // namespace

void orph_asign()
{
    const int customer = lists::globalWhole("nrecno");
    const uint32_t order = static_cast<uint32_t>(std::max(0, lists::globalWhole("orecno")));
    std::string orderKey;
    if (order > 0) {
        core::openArea(9);
        rt::WorkArea& hdr = rt::workAreas().at(9);
        if (order <= hdr.reccount()) {
            hdr.go(order);
            orderKey = hdr.value("o_id").text();
        }
    }
    DeletionWarnings warnings;
    for (;;) {
        const std::string result = tagOrders("varr_o09", "Assign Orphaned Orders", pickAndDeleteButtons);
        if (result.empty())
            break;
        if (result.size() > 2 && result[2] == '1') {
            if (!assign())
                break;
        } else {
            deleteTaggedOrders(warnings);
        }
    }
    warnings.show();
    putBackCurrent(orderKey, customer);
    refreshMainScreen();
}

} // namespace kw::management
