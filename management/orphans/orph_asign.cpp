/*
 * Runs the orphaned orders screen as a loop around the tagger. It notes the current customer and
 * order, then builds the list, shows it, carries out the chosen button on the tagged rows and
 * shows it again. The loop ends on an answer without a tag marker, or when an assignment is
 * stopped. Deletion warnings gather over all rounds and are shown once at the end, before the
 * current order is put back and the main screen refreshed.
 */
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
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

lists::TaggerArguments arguments(const std::string& openText)
{
    lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = "xxorders";
    a.openText = openText;
    a.caption = "Assign Orphaned Orders";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.okCaption[0] = "\\<Pick a Customer";
    a.okCaption[1] = "\\<Delete";
    a.okPicture[1] = "images\\sms_delete_16_h.bmp";
    a.disabledPicture[1] = "images\\sms_delete_16_d.bmp";
    // Button indexes count from 0 here, but the digit in the tagger's answer counts from 1: index
    // 0 comes back as "OK1".
    for (int b : {0, 1}) {
        a.disableNoItems[b] = true;
        a.disableNoneChecked[b] = true;
    }
    a.returnMarker = true;
    a.lockWindow = true;
    return a;
}

// False when the edition stopped the assignment.
bool assign()
{
    // Leaving the pick without a choice is not a stop: true sends the caller round the loop to
    // show the list again.
    if (!pick_a_cust(true, false, false) || lists::globalWhole("oc") != 1)
        return true;
    rt::WorkArea& customers = lists::listCursor("xxclients");
    // The picked row is read before openarray turns to the orphan list.
    const CustomerRow picked = customerRow("xxclients", true, static_cast<int>(customers.recno()));
    // The question and the writes work on the orphan list.
    core::callProcedure("openarray", {Value::character(vendorFieldText("varr_o09"))});
    return orphasign(picked);
}

} // namespace

void orph_asign()
{
    const int customer = lists::globalWhole("nrecno");
    // Clamped before the unsigned cast, since -1 would become 4294967295. With 0 there is no order
    // to look up and the key stays empty.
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
        const std::string openText = "DO makearray WITH \"" + vendorFieldText("varr_o09") + "\"";
        core::callProcedure("singlelinecommands", {Value::character(openText)});
        const Value answer = core::callProcedure("tagger_xxx", arguments(openText).values());
        const std::string result = answer.isCharacter() ? answer.text() : std::string();
        // A non-character answer has become empty text and so also ends the loop here.
        if (result.rfind("OK", 0) != 0 || result.find("<tag>") == std::string::npos)
            break;
        // "OK1" assigns; any other OK answer deletes, so a third button would need its own branch.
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
