/*
 * Lets the user pick one date through a global value shared with the date box. onInit sets
 * fromdate to today and binds the picker to it, close() copies the date and sets oc before
 * releasing the form, and onUnload hands the date back and removes the global.
 */
#include "orders/list_dialogs/frm_dtaxxx.h"

#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_date_day_variants.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "runtime/store/globals.h"
#include "runtime/expr/fn_date.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr const char* kFromDate = "fromdate";

} // namespace

frm_dtaxxx::frm_dtaxxx(QWidget* parent) : frm_base(parent)
{
    setObjectName("Frm_Dtaxxx");
    setCaption("Select 'As Of' Availability Date");
    resize(380, 120);
}

void frm_dtaxxx::createControls()
{
    auto* layout = new QVBoxLayout(this);
    picker_ = new classes::cnt_pick_date_day_cst(this);
    picker_->setObjectName("Cnt_pick_date_day_cst1");
    picker_->pickButton()->setCaption("\\<As Of...");
    layout->addWidget(picker_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new classes::cmd_base(this);
    ok->setObjectName("cmdOK");
    ok->setCaption("\\<OK");
    ok->setInstanceClick([this] { close(1); });
    auto* cancel = new classes::cmd_base(this);
    cancel->setObjectName("cmdCancel");
    cancel->setCaption("\\<Cancel");
    cancel->setInstanceClick([this] { close(2); });
    for (auto* b : {ok, cancel}) {
        b->setFixedSize(96, 30);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

bool frm_dtaxxx::onInit(std::vector<rt::Value>& args)
{
    if (!frm_base::onInit(args))
        return false;
    // The date box is bound to the value fromdate for as long as the dialog
    // is open.
    core::setPublic(kFromDate, Value::date(static_cast<int32_t>(rt::localNowMs() / kDayMs)));
    picker_->setDateSource(QStringLiteral("m.fromdate"));
    picker_->dateBox()->onRefresh();
    picker_->refresh_day();
    return true;
}

Value frm_dtaxxx::fromdate() const
{
    // Without a program runtime, or when the global holds no date, the answer is the empty date.
    const Value v = core::hasProgramRuntime() ? core::globalValue(kFromDate) : Value();
    return v.isDate() ? v : Value::date(0);
}

void frm_dtaxxx::close(int oc)
{
    chosen_ = fromdate();
    core::setGlobal("oc", Value::numeric(oc, 0));
    Release();
}

Value frm_dtaxxx::onUnload()
{
    // A form closed without either button has no chosen_, so the date is read from the global
    // here, before its release below.
    const Value chosen = chosen_ ? *chosen_ : fromdate();
    frm_base::onUnload();
    if (core::hasProgramRuntime())
        core::programRuntime().globals.release(kFromDate);
    return chosen;
}

} // namespace kw::orders
