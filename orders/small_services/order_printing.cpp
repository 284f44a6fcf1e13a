/*
 * Prints or previews orders by handing the work to the edition's ord_print hook. orderprint()
 * passes it an instruction text; ord_tagprn() first lets the user tag orders in a list, writes the
 * choice into o_print of the order headers and passes two logical values instead. Both reload the
 * current values after the hook and then redraw, so the screen shows the reloaded state.
 */
#include "orders/small_services/order_printing.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/built/list_definition.h"
#include "lists/tagger/tagger_arguments.h"
#include "orders/current_values/publicvals.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <set>

namespace kw::orders {

using rt::Value;

namespace {

constexpr const char* kOrdersList = "xxorders";

// show_gets is called just when such a procedure exists; without it there is no redraw.
void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

// The keys of the rows of the orders list that carry the tag marker: the
// list's cursor when it is open, else its array.
std::set<std::string> taggedOrders()
{
    std::set<std::string> keys;
    rt::WorkAreas& areas = rt::workAreas();
    if (const int n = areas.areaOf(kOrdersList)) {
        rt::WorkArea& list = areas.at(n);
        // A tagged row has "->" at the very start of its first column; the order's key is in the
        // third. The array below is read by the same two positions.
        for (list.goTop(); !list.eof(); list.skip(1))
            if (list.value("f1").isCharacter() && list.value("f1").text().rfind("->", 0) == 0)
                keys.insert(textOf(list.value("f3")));
        return keys;
    }
    rt::Globals& g = core::programRuntime().globals;
    try {
        const rt::ArrayValue& rows = g.array(kOrdersList);
        for (int r = 1; r <= rows.rows(); ++r) {
            const Value text = g.element(kOrdersList, r, 1);
            if (text.isCharacter() && text.text().rfind("->", 0) == 0)
                keys.insert(textOf(g.element(kOrdersList, r, 3)));
        }
    } catch (const rt::RuntimeError&) {
    }
    return keys;
}

std::vector<Value> taggerArguments(const std::string& openText)
{
    lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = kOrdersList;
    a.openText = openText;
    a.caption = "Print Multiple Orders";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.okCaption[0] = " \\<Print";
    a.okPicture[0] = "images\\Print_16_h.bmp";
    a.returnMarker = true;
    a.disableNoItems[0] = true;
    a.disableNoneChecked[0] = true;
    a.disabledPicture[0] = "images\\Print_16_d.bmp";
    return a.values();
}

} // namespace

void orderprint(bool print)
{
    const char* instruction = print ? "noconsole to print prompt" : "preview";
    rt::ui().setStatus(std::string(print ? "Printing" : "Previewing") + " Order...");
    std::vector<Value> args{Value::character(instruction)};
    core::runVendorHook("ord_print", args);
    publicvals(0);
    refreshScreen();
    core::callProcedure("scr_ready");
}

void ord_tagprn()
{
    const std::string id = core::vendorText("varr_t09n");
    // The open text holds two steps in this order: build the list from its id, then turn it into
    // the cursor that taggedOrders() looks for first.
    core::callProcedure("tagger_xxx", taggerArguments("=MAKEARRAY(\"" + id + "\")\r\n=ARRAY2CURSOR(\"" +
                                                      std::string(kOrdersList) + "\")"));
    const Value oc = core::globalValue("oc");
    // Anything but 1 in the global oc counts as cancelled, and the headers are left untouched.
    if (!oc.isNumber() || oc.number() != 1) {
        refreshScreen();
        return;
    }
    core::callProcedure("wait_omp");
    const std::set<std::string> tagged = taggedOrders();
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    core::openRequiredTable(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    int count = 0;
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1)) {
        // Both sides pass through textOf, so the keys are compared as text.
        const bool on = tagged.count(textOf(hdr.value("o_id"))) > 0;
        count += on;
        // Untagged orders are written as well, which clears marks left by an earlier run.
        hdr.replace("o_print", Value::logical(on));
    }
    hdr.flush();
    areas.select(was);
    core::clearWait();
    // The cleared marks are already written at this point; the hook is just not run.
    if (count == 0) {
        refreshScreen();
        return;
    }
    // Set before the hook, so ord_print can read it while it runs.
    core::setGlobal("printorder", Value::logical(true));
    std::vector<Value> args{Value::logical(true), Value::logical(true)};
    if (core::globalFlag("zz_kwl_dev")) {
        core::waitwin("_01V0JE17B");
        // Developer mode changes the first argument alone; the second stays true.
        args[0] = Value::logical(false);
    }
    core::runVendorHook("ord_print", args);
    publicvals(0);
    refreshScreen();
}

} // namespace kw::orders
