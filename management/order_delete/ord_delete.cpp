/*
 * Runs the delete command as a loop around the tagger list: show the list, delete what was tagged,
 * show it again. The current order is remembered by its key before the loop and looked up again
 * after it. One DeletionWarnings object collects the orders of all rounds, so the warnings come
 * once, at the end. The main screen is refreshed last, when the current order and customer are
 * settled.
 */
#include "management/order_delete/ord_delete.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/main_screen.h"
#include "management/order_delete/order_removal.h"
#include "management/order_lists/list_rows.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kDeletePicture = "images\\sms_delete_16_h.bmp";
constexpr const char* kDeleteDisabledPicture = "images\\sms_delete_16_d.bmp";

lists::TaggerArguments arguments(const std::string& openText)
{
    lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = "xxorders";
    a.openText = openText;
    a.caption = "Delete Orders";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.okCaption[0] = " \\<Delete";
    a.okPicture[0] = kDeletePicture;
    a.disabledPicture[0] = kDeleteDisabledPicture;
    a.disableNoItems[0] = true;
    a.disableNoneChecked[0] = true;
    a.returnMarker = true;
    a.lockWindow = true;
    return a;
}

// The key of the header record, trimmed; "" for none.
std::string orderKeyOf(int record)
{
    // Zero or less means no current order; record 0 would otherwise pass the range check below.
    if (record <= 0)
        return {};
    core::openArea(9);
    rt::WorkArea& hdr = rt::workAreas().at(9);
    if (static_cast<uint32_t>(record) > hdr.reccount())
        return {};
    hdr.go(static_cast<uint32_t>(record));
    return hdr.deleted() ? std::string() : rt::trimmed(hdr.value("o_id").text());
}

} // namespace

void ord_delete()
{
    const int customer = lists::globalWhole("nrecno");
    const std::string orderKey = orderKeyOf(lists::globalWhole("orecno"));
    DeletionWarnings warnings;
    for (;;) {
        const std::string openText = "DO makearray WITH \"" + vendorFieldText("varr_d09n") + "\"";
        core::callProcedure("singlelinecommands", {Value::character(openText)});
        const Value answer = core::callProcedure("tagger_xxx", arguments(openText).values());
        const std::string result = answer.isCharacter() ? answer.text() : std::string();
        // Another round needs an answer that starts with OK and carries the tag mark; anything
        // else, also a value that is no text, ends the loop.
        if (result.rfind("OK", 0) != 0 || result.find("<tag>") == std::string::npos)
            break;
        // The answer is not needed: after a No (-1) nothing was deleted and the list is simply
        // shown again.
        deleteTaggedOrders(warnings);
    }
    warnings.show();
    putBackCurrent(orderKey, customer);
    refreshMainScreen();
}

} // namespace kw::management
