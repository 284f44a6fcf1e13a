/*
 * Offers the three backorder limits as radio buttons and stores the choice on OK. onInit decides
 * from its argument whether the order's or the vendor's limit is edited, and loads it into
 * scravlimit. Clicks change that working value, and close copies it to its target on OK; Cancel
 * leaves the target as it was.
 */
#include "orders/line_pickers/backorder_dialog.h"

#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "orders/availability/availability_marks.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/codepage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kw::orders {

using rt::Value;

frm_xxavlimt::frm_xxavlimt(QWidget* parent) : frm_base(parent)
{
    setObjectName("frm_xxavlimt");
    setCaption("Backorder Restrictions");
    setKeyDiscipline(true);
    resize(300, 200);
}

void frm_xxavlimt::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    box->setObjectName("optAvlimit");
    auto* column = new QVBoxLayout(box);
    options_ = new QButtonGroup(this);
    const char* names[] = {"optNoBackorders", "optLimitedBackorders", "optUnlimitedBackorders"};
    for (int limit = 1; limit <= 3; ++limit) {
        auto* option = new QRadioButton(QStringLiteral("&") + rt::toQString(backoname(limit, true)), box);
        option->setObjectName(names[limit - 1]);
        // The button ids are the limit values 1 to 3, so idClicked delivers the number to store
        // and onInit can find the button by its limit.
        options_->addButton(option, limit);
        column->addWidget(option);
    }
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok_ = new classes::cmd_base(this);
    ok_->setObjectName("cmdOk");
    ok_->setCaption("\\<OK");
    ok_->setInstanceClick([this] { close(1); });
    auto* cancel = new classes::cmd_base(this);
    cancel->setObjectName("cmdCancel");
    cancel->setCaption("\\<Cancel");
    cancel->setInstanceClick([this] { close(2); });
    for (auto* b : {ok_, cancel}) {
        b->setFixedSize(96, 30);
        row->addWidget(b);
    }
    layout->addLayout(row);
    // Choosing a limit goes on to the OK / Cancel pair.
    connect(options_, &QButtonGroup::idClicked, this, [this](int limit) {
        // This runs on a user's click, not on the setChecked in onInit, so opening the dialog does
        // not move the focus to OK.
        core::setGlobal("scravlimit", Value::numeric(limit, 0));
        ok_->setFocus();
    });
}

bool frm_xxavlimt::onInit(std::vector<rt::Value>& args)
{
    if (!frm_base::onInit(args))
        return false;
    // A missing or non-logical argument means the vendor preference is edited.
    order_ = !args.empty() && args[0].isLogical() && args[0].logical();
    const Value v = core::globalValue(order_ ? "oxavlimit" : "prfavlimit");
    int limit = v.isNumber() ? static_cast<int>(v.number()) : 1;
    // A value outside 1 to 3, such as 0 or 7, falls back to 1 (No Backorders); the group has no
    // button for other ids, and setChecked below needs one.
    if (limit < 1 || limit > 3)
        limit = 1;
    // Set at the start as well, so OK without a click stores the limit shown and not one left from
    // an earlier use.
    core::setGlobal("scravlimit", Value::numeric(limit, 0));
    options_->button(limit)->setChecked(true);
    return true;
}

void frm_xxavlimt::close(int oc)
{
    core::setGlobal("oc", Value::numeric(oc, 0));
    if (oc == 1) {
        const Value chosen = core::globalValue("scravlimit");
        if (order_) {
            core::setGlobal("oxavlimit", chosen);
        } else {
            // The new value must be in its global before the prf* preferences are saved by the
            // next call.
            core::setGlobal("prfavlimit", chosen);
            core::callProcedure("makememvar", {Value::logical(true), Value::character("prf*"), Value::logical(false)});
            core::callProcedure("MODITITLE", {Value::numeric(1, 0)});
        }
    }
    // Keys still waiting are dropped so that they do not act on whatever gets the focus next.
    rt::keyboard().clearTypeahead();
    Release();
}

} // namespace kw::orders
