/*
 * Lets the user change the active vendor, or opens the customer list screen. For the switch, the
 * vendor list is shown in the tagger and the answer is taken from the list's pointer global, which
 * leads to a record number in the vendor table. The vactive flags are rewritten only after the
 * backup has run; then the main window is released and venclose is called. That order matters,
 * because the steps before the backup can still end the switch with no flag changed.
 */
#include "orders/small_services/vendor_switch.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/customer_list_id.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/built/list_build.h"
#include "lists/built/list_definition.h"
#include "lists/tagger/tagger_arguments.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

namespace kw::orders {

using rt::Value;

namespace {

// The tagger's arguments, as values: no quote in a vendor's name or key can
// change what the list is.
std::vector<Value> vendorTaggerArguments(const std::string& activeKey, const std::string& openText)
{
    lists::TaggerArguments a;
    a.listName = "VENDORS";
    a.controlSource = "xxvendora";
    a.initialColumn = "PRIMARYKEY";
    a.initialValue = activeKey;
    a.openText = openText;
    a.closeText = "USE IN xxvendora";
    a.caption = "Pick a Vendor";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.pick = true;
    a.returnMarker = true;
    a.arrayId = kVendorListId;
    return a.values();
}

void switchVendor()
{
    core::callProcedure("makearray", {Value::character(kVendorListId)});
    rt::WorkAreas& areas = rt::workAreas();
    core::openRequiredTable(core::kVendorArea);
    rt::WorkArea& ven = areas.at(core::kVendorArea);
    std::string activeKey;
    for (ven.goTop(); !ven.eof(); ven.skip(1))
        if (ven.value("vactive").isLogical() && ven.value("vactive").logical()) {
            // The key of the first active vendor, vc_id followed directly by v_id, is where the
            // list opens. With no active vendor it stays empty.
            activeKey = textOf(ven.value("vc_id")) + textOf(ven.value("v_id"));
            break;
        }
    if (ven.eof())
        ven.goTop();

    const std::string openText =
        "=MAKEARRAY(\"" + std::string(kVendorListId) + "\")\r\n" + "=ARRAY2CURSOR(\"xxvendora\")";
    const Value answer = core::callProcedure("tagger_xxx", vendorTaggerArguments(activeKey, openText));
    // The close step once more after the screen, whether or not the list's
    // cursor is still open.
    if (const int cursor = areas.areaOf("xxvendora"))
        areas.close(cursor);

    // Two signs of OK are needed together: an answer beginning with "OK" and the global oc at 1.
    const bool ok = answer.isCharacter() && answer.text().rfind("OK", 0) == 0 && core::globalValue("oc").isNumber() &&
                    core::globalValue("oc").number() == 1;
    if (!ok)
        return;
    rt::Globals& g = core::programRuntime().globals;
    const lists::ListDefinition list = lists::openarray(kVendorListId);
    const Value pointer = core::globalValue(list.pointer);
    // The list's definition names both its array and the global holding the picked row. A pointer
    // that is not a number becomes row 0, and a failed read of the element ends the switch.
    const int row = pointer.isNumber() ? static_cast<int>(pointer.number()) : 0;
    Value chosen;
    try {
        chosen = g.element(list.name, row, 2);
    } catch (const rt::RuntimeError&) {
        return;
    }
    // Column 2 of the picked row is used as a record number, so it has to be at least 1.
    if (!chosen.isNumber() || chosen.number() < 1)
        return;

    core::callProcedure("BACKUP_SCN", {Value::logical(false)});
    core::openRequiredTable(core::kVendorArea);
    rt::WorkArea& vendors = areas.at(core::kVendorArea);
    core::setGlobal("nrecno", Value::numeric(0, 0));
    core::setGlobal("orecno", Value::numeric(0, 0));
    const uint32_t target = static_cast<uint32_t>(chosen.number());
    // Tested before the flags are cleared; otherwise a number past the end would leave no vendor
    // active.
    if (target > vendors.reccount())
        return;
    // Clearing every row first and setting one afterwards leaves a single active vendor, whichever
    // was active before.
    for (vendors.goTop(); !vendors.eof(); vendors.skip(1))
        vendors.replace("vactive", Value::logical(false));
    vendors.go(target);
    vendors.replace("vactive", Value::logical(true));
    vendors.flush();

    const Value screen = core::globalValue("go_scr");
    // The window may be gone already, so it is tested for being alive; hide is optional, release
    // is not.
    if (screen.isObject() && screen.objectRef() && screen.objectRef()->alive()) {
        std::vector<Value> none;
        if (screen.objectRef()->hasMethod("hide"))
            screen.objectRef()->call("hide", none);
        screen.objectRef()->call("release", none);
    }
    rt::ui().setStatus("");
    core::callProcedure("venclose");
}

} // namespace

// Other numbers than 1 and 8 do nothing.
void picker(int which)
{
    if (which == 1) {
        core::setmess("_01U0LYHKO");
        switchVendor();
    } else if (which == 8) {
        lists::openarray(core::customerListId());
        core::callProcedure("DO_FORM", {Value::character("xxp08xxx"), Value::logical(false)});
    }
}

} // namespace kw::orders
