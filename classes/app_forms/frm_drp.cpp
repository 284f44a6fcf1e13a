/*
 * Edits an order's row of the drop-ship table through global values: Save gathers them into the
 * row, Refresh and Cancel load them again. Activation takes the order's key from o_id and places
 * the table on its row. Removing an address changes no table here; it is reported through oc.
 */
#include "classes/app_forms/frm_drp.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kYesNoSecondDefault = 4 + 256;
constexpr int kYes = 6;

// The drop-ship table selected and on the order's row (at its end when the
// order has none).
rt::WorkArea& orderRow()
{
    // setorderto takes no area, so the drop-ship area is selected first. It stays selected, and
    // gather_mvm in save relies on that.
    openRecordArea(core::kDropShipArea);
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(core::kDropShipArea);
    rt::WorkArea& drp = areas.at(core::kDropShipArea);
    core::setorderto("o_id");
    const Value key = core::globalValue("o_id");
    // A missing row ends at end of file whether or not a seek was made, so callers need to test
    // only eof().
    if (!key.isCharacter() || !drp.seek(key))
        drp.goEof();
    return drp;
}

} // namespace

frm_drp::frm_drp(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_drp"));
    setCaption(QStringLiteral("Drop Ship"));
    setCaption_id(QStringLiteral("_SAP0LT6NX"));
    setProperty("childhighlightbackcolor", QColor(204, 0, 0));
}

bool frm_drp::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    menu_.push(true);
    return true;
}

void frm_drp::createControls()
{
    frame_ = frameForm(this);
    remove_ = new cmd_base(this);
    remove_->setCaption(QStringLiteral("Remove A\\<ddress"));
    addFootButton(frame_.foot, remove_, "Cmd_DDS");
    auto* save = new cmd_src_save(this);
    auto* refresh = new cmd_src_refresh(this);
    cancel_ = new cmd_src_cancel(this);
    addFootButton(frame_.foot, save, "Cmd_src_save1");
    addFootButton(frame_.foot, refresh, "Cmd_src_refresh1");
    addFootButton(frame_.foot, cancel_, "Cmd_src_cancel1");
    remove_->setInstanceClick([this] { removeAddress(); });
    // The local save hides the method of that name in this function, hence this->.
    save->setInstanceClick([this] { this->save(); });
    refresh->setInstanceClick([this] {
        reload();
        refresh_form();
    });
    cancel_->setInstanceClick([this] { reload(); });
}

void frm_drp::onActivate()
{
    frm_inside_screen::onActivate();
    idNow_ = core::globalValue("o_id");
    core::setPublic("o_idnow", idNow_);
    rt::WorkArea& drp = orderRow();
    if (!core::globalFlag("o_notsent")) {
        // Cancel is among the children the loop disables, so it is enabled after the loop.
        for (QWidget* w : findChildren<QWidget*>())
            w->setEnabled(false);
        cancel_->assignEnabled(true);
        return;
    }
    core::get_menu("edit");
    if (drp.eof())
        remove_->assignEnabled(false);
}

void frm_drp::removeAddress()
{
    const int answer =
        rt::ui().messageBox("Remove Drop Ship? This cannot be undone, even if you Cancel changes on the Header!",
                            kYesNoSecondDefault, "Remove Drop Ship");
    if (answer == kYes)
        setOutcome("oc", 3);
    Release();
}

void frm_drp::save()
{
    if (!savecheck())
        return;
    // Finds the row again, since savecheck can be overridden and may move the table or select
    // another area. End of file means the order has no row yet.
    rt::WorkArea& drp = orderRow();
    if (drp.eof())
        drp.appendBlank();
    core::callProcedure("gather_mvm");
    Release();
}

// The key goes into o_id after the load, so it replaces whatever the load put there. idNow_ holds
// the key taken at the last activation.
void frm_drp::reload()
{
    loadCurrentValues(core::kDropShipArea);
    // Cancel has released the form (and o_idnow) by now: the key is kept here too.
    core::setGlobal("o_id", idNow_);
}

Value frm_drp::onUnload()
{
    Value v = frm_inside_screen::onUnload();
    menu_.pop();
    core::programRuntime().globals.release("o_idnow");
    return v;
}

} // namespace kw::classes
