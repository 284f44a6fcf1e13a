/*
 * Lets the form runner create the report form by its name, with a new instance for each request.
 */
#include "management/report_form/register_report_form.h"

#include "management/report_form/frm_report.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

void registerReportForm(rt::FormRunner& forms)
{
    forms.registerForm(kReportForm, [] { return new frm_report; });
}

} // namespace kw::management
