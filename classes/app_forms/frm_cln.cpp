/*
 * Works on shared global values: loading fills them with the clone options, the check box changes
 * one of them, and unloading stores them if oc is 1. The buttons reach the rest of the program
 * only through oc, so onInit keeps the caller's value before either button can change it.
 */
#include "classes/app_forms/frm_cln.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/startup/services_setup.h"
#include "core/startup/startup_runtime.h"

namespace kw::classes {

using rt::Value;

frm_cln::frm_cln(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_cln"));
    setCaption(QStringLiteral("Cloning Parameters"));
    setCaption_id(QStringLiteral("_SAP0H7NDH"));
    setProperty("childhighlightbackcolor", QColor(204, 0, 0));
}

bool frm_cln::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    menu_.push(true);
    core::cloneparms();
    // Set after cloneparms, so that these two replace whatever the saved options held.
    core::setGlobal("cosl", Value::logical(true));
    core::setGlobal("cosh", Value::logical(false));
    return true;
}

void frm_cln::createControls()
{
    frame_ = frameForm(this);
    auto* same = new chk_base(this);
    same->setObjectName(QStringLiteral("chkCosn"));
    same->setCaption(QStringLiteral("Same Customer"));
    same->setCheck_id(QStringLiteral("_SAR0IWHLL"));
    same->setMemvarname(QStringLiteral("cosn"));
    same->setTruevalue(Value::logical(true));
    same->setFalsevalue(Value::logical(false));
    same->setChecked(false);
    frame_.body->addWidget(same);
    frame_.body->addStretch(1);

    addFootButton(frame_.foot, new cmd_oc_ok(this), "Cmd_oc_ok1");
    auto* cancel = new cmd_oc_cancel(this);
    addFootButton(frame_.foot, cancel, "Cmd_oc_cancel1");
    // oc is put back before Release, because onUnload reads it to decide on storing.
    cancel->setInstanceClick([this] {
        // This Cancel only closes: the caller's oc stands.
        core::setGlobal("oc", callersOc_);
        Release();
    });
}

bool frm_cln::onInit(std::vector<Value>& args)
{
    callersOc_ = core::globalValue("oc");
    return frm_inside_screen::onInit(args);
}

Value frm_cln::onUnload()
{
    Value v = frm_inside_screen::onUnload();
    menu_.pop();
    // An oc that is not a number counts as no OK, and nothing is stored.
    const Value oc = core::globalValue("oc");
    if (oc.isNumber() && oc.number() == 1)
        core::callProcedure("makememvar", {Value::logical(true), Value::character("cos*"), Value::logical(false)});
    return v;
}

} // namespace kw::classes
