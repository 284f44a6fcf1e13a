/*
 * Shows the orders to be reassigned as a tag list and opens the customer pick for the tagged ones.
 * Most of the behaviour comes from the base list screen, which is driven by the design record
 * built here. The current customer and order are remembered on opening and restored on closing,
 * because work in between may change both.
 */
#include "management/reassign/frm_r09xxx.h"

#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/main_screen.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/sort_bars.h"
#include "runtime/ui/form_runner.h"
#include "runtime/value/codepage.h"

namespace kw::management {

using rt::Value;

namespace {

frm_list_screen::Design reassignDesign()
{
    frm_list_screen::Design d;
    d.screenName = kReassignForm;
    d.caption = "Reassign Orders";
    d.captionKey = "_SAP0SB9KI";
    d.listName = "lstXxo";
    d.definitionId = "varr_r09";
    d.definitionInVendorRow = true;
    d.tagList = true;
    d.findMask = "1";
    // The single action of this screen, which is why act ignores the button number it is given.
    d.actions = {{"cmdPickCust", "\\<Pick a Customer", "_SAR0NSWXL"}};
    d.closeCaption = "\\<Close";
    d.closeKey = "_SAP15HBZ2";
    return d;
}

} // namespace

frm_r09xxx::frm_r09xxx(QWidget* parent) : frm_list_screen(reassignDesign(), parent) { setModal(false); }

QString frm_r09xxx::arrayId() const { return rt::toQString(definitionId()); }

void frm_r09xxx::loadMenus()
{
    core::get_menu("r09", true);
    addSortBars("#^");
}

bool frm_r09xxx::onInit(std::vector<Value>& args)
{
    // The flags as the customers are now, before the list shows them.
    core::markOrphanedOrders();
    // The keys are taken before the base class builds the list, so that they describe the state
    // the user came from.
    kept_.remember();
    return frm_list_screen::onInit(args);
}

void frm_r09xxx::onActivate()
{
    frm_list_screen::onActivate();
    // The base handler may have released the screen, and a released one must not open the list
    // definition again.
    if (!isReleased())
        core::callProcedure("openarray", {Value::character(definitionId())});
}

void frm_r09xxx::act(int)
{
    rt::DoFormOptions o;
    o.args = {Value::logical(false), Value::logical(false), Value::character("R")};
    core::programRuntime().forms.doForm("xxp08xxx", std::move(o));
    // The pick runs while this screen stays open, so the screen may be gone by the time it
    // returns.
    if (!isReleased())
        Refresh();
}

void frm_r09xxx::closing()
{
    core::callProcedure("openarray", {Value::character(definitionId())});
    // The globals are put back before the main screen is refreshed, so that it shows the restored
    // customer and order.
    kept_.restore();
    refreshMainScreen();
}

} // namespace kw::management
