/*
 * Lets the user tag orders, or model orders, and export them to the outbox. The two start
 * arguments settle the format and the model flag, and the flag then decides the list definition,
 * the line above the list, the export kind and who looks after the menu bar. The action opens the
 * list, asks through the global oc, exports, and then either closes the screen or sorts and
 * redraws what is left.
 */
#include "management/outbox_lists/frm_xxe09xxx.h"

#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/order_sort.h"
#include "management/outbox_lists/export_format.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QEvent>

namespace kw::management {

using rt::Value;

namespace {

constexpr int kModelKind = 4;

frm_list_screen::Design placeOrdersDesign()
{
    frm_list_screen::Design d;
    d.screenName = kPlaceOrdersForm;
    d.caption = "Place Orders In Outbox";
    d.captionKey = "_SAP0OXRXR";
    d.listName = "lstXxo";
    d.tagList = true;
    d.sortCode = "e09";
    d.descending = true;
    d.sortMenuKind = "sob";
    d.findMask = "1";
    d.rangeStatusKey = "_0240J4VPO";
    d.actions = {{"cmdPlace", "\\<Place in Outbox", "_SAR0NB0EC"}};
    d.pushMenu = false; // with the model flag the screen does it in Init
    return d;
}

// The title stands in when a message has no text of its own.
std::string textOrTitle(const char* key)
{
    const core::Message m = core::get_messag(key);
    return m.text.empty() ? m.title : m.text;
}

} // namespace

frm_xxe09xxx::frm_xxe09xxx(QWidget* parent) : frm_list_screen(placeOrdersDesign(), parent) {}

void frm_xxe09xxx::createControls()
{
    // The base controls come first, because the line and the event filter below attach to the
    // list.
    frm_list_screen::createControls();
    kindLine_ = new classes::txt_gen_noedit(this, "txtListKind");
    kindLine_->setReadOnly(true);
    kindLine_->setFocusPolicy(Qt::NoFocus);
    addLineAboveList(kindLine_);
    listBox()->installEventFilter(this);
}

// Depends on model_, so the flag must be set before anything asks for the definition.
std::string frm_xxe09xxx::definitionId() const { return vendorFieldText(model_ ? "varr_m09" : "varr_e09"); }

bool frm_xxe09xxx::onInit(std::vector<Value>& args)
{
    // Both arguments are read before the base class runs; a definitionId() call made there with
    // the flag still unset would get varr_e09. A missing or non-logical second argument counts as
    // false.
    format_ = exportFormatOf(args);
    model_ = args.size() > 1 && args[1].isLogical() && args[1].logical();
    if (model_) {
        core::callProcedure("pushmnuclr", {Value::logical(true)});
        // Remembers that this screen pushed the menu bar, so that closing() pops only its own
        // push.
        menuPushed_ = true;
    }
    kindLine_->setValue(Value::character(textOrTitle(model_ ? "_SAR0NMDPM" : "_SAR0NPDGR")));
    return frm_list_screen::onInit(args);
}

void frm_xxe09xxx::buildList()
{
    // The wait window stays up while the base class builds the list and is cleared afterwards.
    core::callProcedure("wait_omp");
    frm_list_screen::buildList();
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

void frm_xxe09xxx::act(int)
{
    const std::string id = definitionId();
    const bool cursor = design().cursor;
    core::callProcedure("openarray", {Value::character(id)});
    // With a cursor list, its work area is selected before the question and the export run.
    if (cursor)
        rt::workAreas().select(rt::workAreas().areaOf(listName()));
    core::callProcedure("EXPOYESNO", {Value::numeric(1, 0), Value::logical(cursor)});
    if (lists::globalWhole("oc") != 1) {
        Refresh(); // No: nothing written, the tags stay
        return;
    }
    // Format 1 gives kind 4 with the model flag and 1 without it; format 2 gives 2 either way.
    const int kind = format_ == 1 && model_ ? kModelKind : format_;
    core::callProcedure("EXPORT9", {Value::character(id), Value::numeric(kind, 0)});
    classes::setOutcome("oc", 1);
    if (count() == 0) {
        Release();
        return;
    }
    // The rebuilt list in the order the title names.
    ordarrsort(0, false, false, cursor);
    core::callProcedure("openarray", {Value::character(id)});
    Refresh();
}

bool frm_xxe09xxx::eventFilter(QObject* watched, QEvent* e)
{
    // When focus enters a filled list that has no current row, row 1 becomes current. The global
    // pointer and the list box are set together so that they agree, and the event still goes on to
    // the base class.
    if (watched == listBox() && e->type() == QEvent::FocusIn && count() > 0 &&
        lists::globalWhole(pointerName()) == 0) {
        lists::setGlobalValue(pointerName(), Value::numeric(1, 0));
        listBox()->setListIndex(1);
    }
    return frm_list_screen::eventFilter(watched, e);
}

void frm_xxe09xxx::closing()
{
    if (menuPushed_) {
        // Cleared before the pop, so a second call pops nothing.
        menuPushed_ = false;
        rt::menus().popMenu();
    }
}

} // namespace kw::management
