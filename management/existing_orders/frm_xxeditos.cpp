/*
 * Lets the user change two flags of the current order, o_notsent and o_avupdate. takeValues()
 * copies the global values into the boxes when the form starts and after a refresh; until save()
 * runs, ticking a box changes nothing else. save() sets the global values first and then the
 * stored order, found by o_id in the header table, while refreshOrder() has publicvals reload the
 * values and keeps the form open.
 */
#include "management/existing_orders/frm_xxeditos.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "management/existing_orders/open_order.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kw::management {

using rt::Value;

namespace {

bool flag(const char* name) { return core::globalFlag(name); }

} // namespace

frm_xxeditos::frm_xxeditos(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QString::fromLatin1(kOrderStatusForm));
    setCaption(QStringLiteral("Order Status"));
    setCaption_id(QStringLiteral("_00H0O2R27"));
}

void frm_xxeditos::createControls()
{
    auto* body = new QVBoxLayout(this);
    editable_ = new classes::chk_base(this);
    editable_->setObjectName(QStringLiteral("chkEditable"));
    editable_->setCaption(QStringLiteral("Order is \\<Editable"));
    editable_->setCheck_id(QStringLiteral("_02F13U4OJ"));
    avupdate_ = new classes::chk_base(this);
    avupdate_->setObjectName(QStringLiteral("chkAvupdate"));
    avupdate_->setCaption(QStringLiteral("Order \\<Updated by Availability"));
    avupdate_->setCheck_id(QStringLiteral("_02F13VIXJ"));
    body->addWidget(editable_);
    body->addWidget(avupdate_);

    buttons_ = new classes::cmg_base(this);
    buttons_->setObjectName(QStringLiteral("cmgSrc"));
    auto* row = new QHBoxLayout(buttons_);
    auto* save = new classes::cmd_src_save(buttons_);
    save->setObjectName(QStringLiteral("Cmd_src_save"));
    auto* refresh = new classes::cmd_src_refresh(buttons_);
    refresh->setObjectName(QStringLiteral("Cmd_src_refresh"));
    auto* cancel = new classes::cmd_src_cancel(buttons_);
    cancel->setObjectName(QStringLiteral("Cmd_src_cancel"));
    // The filter sits on the buttons themselves because eventFilter() acts when one of them gets
    // the focus; a button added to the group needs it too.
    for (QWidget* b : {static_cast<QWidget*>(save), static_cast<QWidget*>(refresh), static_cast<QWidget*>(cancel)}) {
        row->addWidget(b);
        b->installEventFilter(this);
    }
    // Save and Refresh get click code of this form; Cancel gets none here, so it writes neither
    // flag.
    save->setInstanceClick([this] { this->save(); });
    refresh->setInstanceClick([this] { refreshOrder(); });
    body->addWidget(buttons_);
}

bool frm_xxeditos::onInit(std::vector<Value>& args)
{
    if (!frm_inside_screen::onInit(args))
        return false;
    // The boxes are filled only after the base form has started, and not at all when it refuses.
    takeValues();
    return true;
}

void frm_xxeditos::takeValues()
{
    editable_->setChecked(flag("o_notsent"));
    avupdate_->setChecked(flag("o_avupdate"));
}

bool frm_xxeditos::eventFilter(QObject* watched, QEvent* e)
{
    // Entering the buttons: the date keys of a date box go.
    if (e->type() == QEvent::FocusIn && watched->parent() == buttons_ && core::hasProcedure("datekeys"))
        core::callProcedure("datekeys", {Value::character("")});
    return frm_inside_screen::eventFilter(watched, e);
}

void frm_xxeditos::refreshOrder()
{
    const bool isNew = flag("new");
    // Kept so that orecno can be put back: for a new order it is 0 while publicvals runs, which
    // brings blank values, and must then hold its former number again.
    const Value order = core::globalValue("orecno");
    if (isNew)
        lists::setGlobalValue("orecno", Value::numeric(0, 0));
    core::callProcedure("publicvals", {Value::numeric(core::kHeaderArea, 0)});
    if (isNew)
        lists::setGlobalValue("orecno", order);
    // The boxes hold copies, so they must be filled again from the reloaded values.
    takeValues();
    Refresh();
}

void frm_xxeditos::save()
{
    const bool editable = editable_->isChecked();
    const bool avupdate = avupdate_->isChecked();
    const bool wasOpen = flag("o_notsent");
    // Only the change from not editable to editable asks; an order that was already editable, or
    // is being closed, is saved without a question.
    if (editable && !wasOpen) {
        // Sent or waiting in the outbox: placing it again sends it twice.
        if (core::messbox("_KWEDITREO") != 6) {
            // Any answer but 6 takes the tick back and leaves the form open with nothing written.
            editable_->setChecked(false);
            return;
        }
    }
    lists::setGlobalValue("o_notsent", Value::logical(editable));
    lists::setGlobalValue("o_avupdate", Value::logical(avupdate));
    // Written into the current order itself, found by its key.
    const uint32_t record = flag("new") ? 0 : recordByKey(core::kHeaderArea, "o_id", core::globalText("o_id"));
    // Record 0 stands for a new order or a key that was not found; then only the global values
    // take the flags.
    if (record != 0) {
        rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
        hdr.go(record);
        hdr.replace("o_notsent", Value::logical(editable));
        hdr.replace("o_avupdate", Value::logical(avupdate));
        hdr.flush();
    }
    Release();
}

void xxeditos() { core::programRuntime().forms.doForm(kOrderStatusForm); }

} // namespace kw::management
