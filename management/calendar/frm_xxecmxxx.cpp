/*
 * Edits one calendar item through global values: opening reads the record into them, the fields
 * work on them, and Save gathers them back into the record. The array row is used only on opening,
 * for the record number and the key; from then on each access finds the record again by goToItem.
 * After the record is written the contact links follow, and closing sets u_id back to the current
 * customer.
 */
#include "management/calendar/frm_xxecmxxx.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "management/calendar/contact_kinds.h"
#include "management/calendar/contact_links.h"
#include "management/calendar/schedule_items.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kw::management {

using rt::Value;

frm_xxecmxxx::frm_xxecmxxx(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName("frm_xxecmxxx");
    resize(460, 320);
}

void frm_xxecmxxx::createControls()
{
    auto* grid = new QGridLayout(this);
    static const char* const keys[4] = {"_05E0OY4ST", "_05E0OYLMC", "_05E0OZ49V", "_05E0OZFYN"};
    fields_.build(this, grid, 0, keys);
    auto* buttons = new QHBoxLayout;
    auto* save = new classes::cmd_src_save(this);
    auto* refresh = new classes::cmd_src_refresh(this);
    auto* cancel = new classes::cmd_src_cancel(this);
    // The casts give the braced list a single element type, which the loop needs.
    for (classes::cmd_base* b : {static_cast<classes::cmd_base*>(save), static_cast<classes::cmd_base*>(refresh),
                                 static_cast<classes::cmd_base*>(cancel)}) {
        b->setMinimumSize(96, 32);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 3);
    save->setInstanceClick([this] { this->save(); });
    // The values are read before the refresh so the fields show the stored item; anything typed
    // since the last save is lost.
    refresh->setInstanceClick([this] {
        readItem();
        refresh_form();
        fields_.date->setFocus(Qt::OtherFocusReason);
    });
}

bool frm_xxecmxxx::onInit(std::vector<rt::Value>& args)
{
    const int position = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].number()) : 0;
    // List position 3 is array row 4, because array row 1 is no item.
    const int row = position + 1;
    if (position < 1 || row > scheduleRows())
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "The calendar has no item at list position " + std::to_string(position) + ".");
    const rt::ArrayValue& a = core::programRuntime().globals.array(kScheduleArray);
    // A row without a record number and a character key, such as a message row, names no item and
    // is refused like a position outside the list.
    if (!a.at(row, 2).isNumber() || !a.at(row, 3).isCharacter())
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "The calendar has no item at list position " + std::to_string(position) + ".");
    recno_ = static_cast<uint32_t>(a.at(row, 2).number());
    cm_id_ = core::trimmed(a.at(row, 3).text());
    const int type = a.at(row, 6).isNumber() ? static_cast<int>(a.at(row, 6).number()) : 0;
    // An unknown type does not stop the editor; it only leaves the caption empty.
    const ContactKind* kind = contactKind(type);
    setCaption(rt::toQString(kind ? classes::captionByKey(kind->itemKey, kind->itemName) : std::string{}));
    if (!frm_inside_screen::onInit(args))
        return false;
    readItem();
    fields_.applyRights(*this);
    setInitialfocusobjectname(QStringLiteral("txtDate"));
    setinitialfocus();
    return true;
}

void frm_xxecmxxx::onDestroy()
{
    frm_inside_screen::onDestroy();
    // readItem loaded the item's own u_id, perhaps that of another customer, into the global
    // value. Setting it back here covers Cancel as well as Save.
    core::setGlobal("u_id", core::globalValue("nu_id"));
}

void frm_xxecmxxx::goToItem()
{
    // The key decides: the record number is only where to look first.
    recno_ = goToScheduleItem(recno_, cm_id_);
    if (recno_ == 0)
        throw rt::RuntimeError(rt::err::RecordOutOfRange, "The calendar item " + cm_id_ + " is no longer there.");
}

void frm_xxecmxxx::readItem()
{
    goToItem();
    rt::scatterMemvar(rt::workAreas().at(core::kContactItemsArea), core::programRuntime().globals, true, false);
}

void frm_xxecmxxx::save()
{
    // A refused date or time returns before anything is written, and the form stays open.
    if (!fields_.checkBeforeSave())
        return;
    // The pointer of the contact items may have moved while the form was open, so the item is
    // found again before its record is read and written.
    goToItem();
    rt::WorkArea& w = rt::workAreas().at(core::kContactItemsArea);
    // The gather writes the global cmv_id into the record, so it is first set to the stored code,
    // or to the active vendor's when that is empty.
    const Value stored = w.value("CMV_ID");
    if (!stored.isCharacter() || core::trimmed(stored.text()).empty())
        core::setGlobal("cmv_id", Value::character(core::activeVendorCode()));
    else
        core::setGlobal("cmv_id", stored);
    // Kind and customer come from the record before the gather, so the link row is looked for by
    // what was stored.
    const Value storedType = w.value("CMTYPE");
    const int kind = storedType.isNumber() ? static_cast<int>(storedType.number()) : 0;
    const Value u_id = w.value("U_ID");
    core::callProcedure("gather_mvm");
    // followItemEdit raises an error for a kind outside 1 to 4. An item of such a type is still
    // saved, and only the link update is left out.
    if (contactKind(kind))
        followItemEdit(kind, u_id.isCharacter() ? u_id.text() : std::string{},
                       LinkedItem{Value::character(cm_id_), core::globalValue("cmdate"), core::globalValue("cmtime"),
                                  core::globalValue("cmregard")});
    core::setGlobal("u_id", core::globalValue("nu_id"));
    Release();
}

} // namespace kw::management
