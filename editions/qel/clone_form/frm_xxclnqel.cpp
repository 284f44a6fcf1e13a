/*
 * Builds the cloning form on top of its base class, adding a drop-ship tick box tied to cosd and a
 * Cancel of its own. The base controls must be created first, because two of them are then found
 * by object name and changed. Each refresh reads odname again and decides whether the box can be
 * used.
 */
#include "editions/qel/clone_form/frm_xxclnqel.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/form_parts/form_parts.h"
#include "runtime/value/text_trim.h"

#include <QGridLayout>

namespace kw::editions::qel {

using rt::Value;

frm_xxclnqel::frm_xxclnqel(QWidget* parent) : classes::frm_cln(parent)
{
    setObjectName("xxclnqel");
    setMovable(true);
    resize(360, 200);
}

void frm_xxclnqel::createControls()
{
    classes::frm_cln::createControls();
    QGridLayout* area = titledArea(this, body(), "shpCloning", "CLONING PARAMETERS", 0, 0);
    // If the base has no chkCosn, row 1 is left without it and the new box still goes to row 2.
    if (auto* same = findChild<classes::chk_base*>(QStringLiteral("chkCosn")))
        area->addWidget(same, 1, 0);
    sameDropShip_ = new classes::chk_base(this, "chkSameDropShip");
    sameDropShip_->setCaption(QStringLiteral("Same Drop Ship"));
    sameDropShip_->setMemvarname(QStringLiteral("cosd"));
    sameDropShip_->setTruevalue(Value::logical(true));
    sameDropShip_->setFalsevalue(Value::logical(false));
    sameDropShip_->setChecked(false);
    area->addWidget(sameDropShip_, 2, 0);
    // This edition's Cancel answers 2, so that its clone command knows.
    if (auto* cancel = findChild<classes::cmd_base*>(QStringLiteral("Cmd_oc_cancel1")))
        cancel->setInstanceClick([this] {
            classes::setOutcome("oc", 2);
            Release();
        });
}

void frm_xxclnqel::onRefresh()
{
    classes::frm_cln::onRefresh();
    if (rt::trimmed(core::globalText("odname")).empty()) {
        sameDropShip_->setEnabled(false);
        sameDropShip_->setChecked(false);
        // A name of blanks alone counts as none. The global is cleared along with the box, so an
        // earlier true cannot stay in cosd.
        core::setGlobal("cosd", Value::logical(false));
    } else {
        // Enabling does not bring back a tick that an earlier refresh removed.
        sameDropShip_->setEnabled(true);
    }
}

} // namespace kw::editions::qel
