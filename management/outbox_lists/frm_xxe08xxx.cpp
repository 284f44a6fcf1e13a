/*
 * Lets the user tag customers and export them to the outbox. The design settings shape the shared
 * list screen, the export format comes from the first argument, and the single action asks for
 * confirmation before it exports. The global oc carries the answer to that question and afterwards
 * the outcome of the screen.
 */
#include "management/outbox_lists/frm_xxe08xxx.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "management/outbox_lists/export_format.h"

namespace kw::management {

using rt::Value;

namespace {

frm_list_screen::Design tagCustomersDesign()
{
    frm_list_screen::Design d;
    d.screenName = kTagCustomersForm;
    d.caption = "Tag Customers to Place in Outbox";
    d.captionKey = "_SAP0OKF1W";
    d.listName = "lstXxne";
    d.definitionId = "varr_e08";
    d.definitionInVendorRow = true;
    d.tagList = true;
    d.findBox = false;
    d.customerScreen = true;
    d.rangeStatusKey = "_0240J1ZUM";
    d.actions = {{"cmdPlace", "\\<Place in Outbox", "_SAR0NB0EC"}};
    d.pushMenu = false;
    d.editMenu = false;
    return d;
}

} // namespace

frm_xxe08xxx::frm_xxe08xxx(QWidget* parent) : frm_list_screen(tagCustomersDesign(), parent) {}

bool frm_xxe08xxx::onLoad()
{
    // The status message is set only once the base load has succeeded.
    if (!frm_list_screen::onLoad())
        return false;
    core::setmess("_0240I6AHJ");
    return true;
}

bool frm_xxe08xxx::onInit(std::vector<Value>& args)
{
    format_ = exportFormatOf(args);
    return frm_list_screen::onInit(args);
}

// The button number is ignored because the design has one action.
void frm_xxe08xxx::act(int)
{
    const std::string id = definitionId();
    core::callProcedure("openarray", {Value::character(id)});
    core::callProcedure("EXPOYESNO", {Value::numeric(1, 0), Value::logical(false)});
    if (lists::globalWhole("oc") != 1) {
        Refresh(); // No: nothing written, the tags stay
        return;
    }
    core::callProcedure("EXPORT8", {Value::character(id), Value::numeric(format_, 0)});
    // Set again after the export, so the outcome does not depend on what EXPORT8 leaves in oc.
    classes::setOutcome("oc", 1);
    if (count() == 0)
        Release();
    else
        Refresh();
}

} // namespace kw::management
