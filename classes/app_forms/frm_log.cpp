/*
 * Does the start-up work of the logo screen in its first activation, then releases the form.
 */
#include "classes/app_forms/frm_log.h"

#include "core/startup/startup_runtime.h"
#include "runtime/ui/command_runner.h"

namespace kw::classes {

using rt::Value;

frm_log::frm_log(QWidget* parent) : frm_640x480(parent)
{
    setObjectName(QStringLiteral("frm_log"));
    setCaption(QString());
}

void frm_log::onActivate()
{
    if (ran_)
        return;
    // Set before the work, so that an activation arriving meanwhile cannot start it twice.
    ran_ = true;
    rt::reportingUiErrors([] { core::callProcedure("importall", {Value::logical(false), Value::logical(false)}); });
    rt::reportingUiErrors([] { core::callProcedure("ven_setup", {Value::logical(true), Value::logical(true)}); });
    Release();
}

} // namespace kw::classes
