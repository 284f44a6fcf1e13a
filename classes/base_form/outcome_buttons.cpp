/*
 * Each button's click handler records its answer in a named global through setOutcome, and two of
 * them then close the form. The other three stop after storing the value, so closing the screen is
 * left to the form. The constructors only set captions and the Enter or Escape role.
 */
#include "classes/base_form/outcome_buttons.h"

#include "core/startup/startup_runtime.h"
#include "runtime/ui/form.h"

namespace kw::classes {

namespace {

void releaseForm(const cmd_base& button)
{
    // A button that sits on no form has nothing to release, so the null case is skipped.
    if (rt::Form* f = button.form())
        f->Release();
}

} // namespace

void setOutcome(const char* name, int value)
{
    rt::Globals& g = core::programRuntime().globals;
    const rt::Value v = rt::Value::numeric(value, 0);
    if (g.exists(name))
        g.assign(name, v);
    else
        g.setPublic(name, v);
}

cmd_src_save::cmd_src_save(QWidget* parent) : cmd_base(parent, "cmd_src_save")
{
    setCaption(QStringLiteral("\\<Save"));
    setCaption_id(QStringLiteral("_SAP15SVAJ"));
}

void cmd_src_save::classClick() { setOutcome("src", 1); }

cmd_src_refresh::cmd_src_refresh(QWidget* parent) : cmd_base(parent, "cmd_src_refresh")
{
    setCaption(QStringLiteral("\\<Refresh"));
    setCaption_id(QStringLiteral("_SAP15R6UZ"));
}

void cmd_src_refresh::classClick() { setOutcome("src", 2); }

cmd_src_cancel::cmd_src_cancel(QWidget* parent) : cmd_base(parent, "cmd_src_cancel")
{
    setCaption(QStringLiteral("\\<Cancel"));
    setCaption_id(QStringLiteral("_SAP15HBZ2"));
}

void cmd_src_cancel::classClick()
{
    // The answer is stored before the release, so code that runs while the form closes can already
    // read it.
    setOutcome("src", 3);
    releaseForm(*this);
}

cmd_oc_ok::cmd_oc_ok(QWidget* parent) : cmd_base(parent, "cmd_oc_ok")
{
    setCaption(QStringLiteral("\\<OK"));
    setCaption_id(QStringLiteral("_SAP15PBBL"));
    setDefault(true);
}

void cmd_oc_ok::classClick()
{
    setOutcome("oc", 1);
    releaseForm(*this);
}

cmd_oc_cancel::cmd_oc_cancel(QWidget* parent) : cmd_base(parent, "cmd_oc_cancel")
{
    setCaption(QStringLiteral("\\<Cancel"));
    setCaption_id(QStringLiteral("_SAP15HBZ2"));
    setCancel(true);
}

void cmd_oc_cancel::classClick() { setOutcome("oc", 2); }

} // namespace kw::classes
