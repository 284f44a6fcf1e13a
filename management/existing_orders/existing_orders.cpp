/*
 * Shows the order list in a loop of tagger_xxx calls until an order is opened or the user leaves.
 * Each pass builds the list definition for the view in force, shows it and reads the start of the
 * result: OK1 takes and opens the picked order, OK2 and OK3 change the view for the next pass, and
 * anything else goes to cancelOpening().
 */
#include "management/existing_orders/existing_orders.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/tagger/tagger_arguments.h"
#include "management/customer_pick/pick_a_cust.h"
#include "management/existing_orders/open_order.h"
#include "management/order_lists/list_rows.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kFolderPicture = "images\\folder_user_a_16_h.bmp";

lists::TaggerArguments arguments(bool customerView, const std::string& openText)
{
    lists::TaggerArguments a;
    a.listName = "ORDERS";
    a.controlSource = "xxorders";
    a.openText = openText;
    const std::string name = core::globalText("nxname");
    a.caption = customerView ? "Existing Orders  - " + name : "Existing Orders ";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.pick = true;
    a.okCaption[0] = "  \\<OK";
    a.disableNoItems[0] = true;
    // Entry 1 is the button that answers OK2; it is offered only when there is a numbered customer
    // to go back to.
    if (!customerView && !rt::trimmed(core::globalText("nxnumber")).empty()) {
        a.okCaption[1] = " " + rt::trimmed(name) + " \\<Orders";
        a.okPicture[1] = kFolderPicture;
    }
    // Entry 2 answers OK3, so a view offers at most the one button that leaves it.
    if (customerView) {
        a.okCaption[2] = "  \\<Show All Orders";
        a.okPicture[2] = kFolderPicture;
    }
    a.returnMarker = true;
    a.lockWindow = true;
    return a;
}

} // namespace

void existing_orders()
{
    core::callProcedure("openarray", {Value::character(vendorFieldText("varr_p08"))});
    bool customerView = !rt::trimmed(core::globalText("nxnumber")).empty();
    for (;;) {
        const std::string id = vendorFieldText(customerView ? "varr_c09" : "varr_a09");
        const std::string openText = "DO makearray with \"" + id + "\"";
        core::callProcedure("singlelinecommands", {Value::character(openText)});
        const Value answer = core::callProcedure("tagger_xxx", arguments(customerView, openText).values());
        // An answer that is not text becomes "", which matches no button and so cancels.
        const std::string result = answer.isCharacter() ? answer.text() : std::string();
        if (result.rfind("OK1", 0) == 0) {
            // takeOrder() answers false before it changes any global value, so the list can simply
            // be shown again.
            if (takeOrder(pickedKey(result))) {
                openTakenOrder(true);
                return;
            }
            // The order went meanwhile: the list is shown again.
            continue;
        }
        if (result.rfind("OK2", 0) == 0 && !customerView) {
            customerView = true;
            continue;
        }
        if (result.rfind("OK3", 0) == 0 && customerView) {
            customerView = false;
            continue;
        }
        cancelOpening();
        return;
    }
}

} // namespace kw::management
