/*
 * Edits one customer through global values: nrecno names the record, Save gathers the values into
 * the customer table, Refresh and Cancel load them again. The button classes set src first and the
 * methods here add the table work. Save releases the form itself, while Cancel finds it already
 * released.
 */
#include "classes/app_forms/frm_min.h"

#include "classes/base_controls/date_keys.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

namespace kw::classes {

using rt::Value;

namespace {

// Gives 0 when nrecno holds no number; the range test in save starts at 1, so 0 moves to no
// record.
double currentCustomer()
{
    const Value n = core::globalValue("nrecno");
    return n.isNumber() ? n.number() : 0;
}

// Strips blanks, not tabs, from both ends. In "  abc  " the last non-blank is at 4, so the text is
// cut from 5 on, then two characters go from the front. With blanks only, npos + 1 wraps to 0 and
// everything is erased.
std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

} // namespace

frm_min::frm_min(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_min"));
    setCaption(QStringLiteral("Account Information"));
    setCaption_id(QStringLiteral("_SAP0LWL3T"));
    setProperty("childhighlightbackcolor", QColor(0, 51, 102));
}

bool frm_min::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    menu_.push(false);
    core::get_menu("edit");
    const Value name = core::globalValue("nxname");
    if (name.isCharacter())
        setCaption(rt::toQString(trimmed(name.text()) + " - Account Info"));
    return true;
}

void frm_min::createControls()
{
    frame_ = frameForm(this);
    auto* save = new cmd_src_save(this);
    auto* refresh = new cmd_src_refresh(this);
    auto* cancel = new cmd_src_cancel(this);
    addFootButton(frame_.foot, save, "Cmd_src_save1");
    addFootButton(frame_.foot, refresh, "Cmd_src_refresh1");
    addFootButton(frame_.foot, cancel, "Cmd_src_cancel1");
    save->setInstanceClick([this] { this->save(); });
    refresh->setInstanceClick([this] { this->refresh(); });
    cancel->setInstanceClick([this] { this->cancel(); });
}

void frm_min::save()
{
    openRecordArea(core::kCustomerArea);
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& cst = areas.at(core::kCustomerArea);
    const double n = currentCustomer();
    if (n >= 1 && n <= cst.reccount())
        cst.go(static_cast<uint32_t>(n));
    if (!savecheck())
        return; // stays open with what was typed
    // Stamped after savecheck, so that a refusal leaves both values alone, and before gather_mvm,
    // so that they are written with the rest.
    core::setGlobal("n_update", Value::date(todayJulian()));
    core::setGlobal("n_notsent", Value::logical(true));
    // gather_mvm takes no area, so the customer area is selected for it and the earlier selection
    // is put back.
    const int selected = areas.selected();
    areas.select(core::kCustomerArea);
    core::callProcedure("gather_mvm");
    areas.select(selected);
    Release();
}

void frm_min::refresh()
{
    loadRecordValues(core::kCustomerArea, currentCustomer());
    refresh_form();
}

void frm_min::cancel()
{
    // The class's Cancel set src = 3 and released the form.
    loadRecordValues(core::kCustomerArea, currentCustomer());
}

Value frm_min::onUnload()
{
    Value v = frm_inside_screen::onUnload();
    menu_.pop();
    return v;
}

} // namespace kw::classes
