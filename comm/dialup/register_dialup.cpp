/*
 * Makes the dial-up call form, the settings form and the four procedures around them callable by
 * name, through the form runner and the procedure registry.
 */
#include "comm/dialup/register_dialup.h"

#include "comm/dialup/data_comm.h"
#include "comm/dialup/dialup_settings.h"
#include "comm/dialup/frm_xxcomlcs.h"
#include "comm/dialup/frm_xxcomset.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/ui/form_runner.h"

namespace kw::comm {

void registerDialUp(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    // The runner gets a factory, so registering builds no form.
    forms.registerForm(kDialUpCallForm, [] { return new frm_xxcomlcs; });
    forms.registerForm(kDialUpSettingsForm, [] { return new frm_xxcomset; });
    r.addTyped("data_comm", [](rt::FlagArg headOffice) { data_comm(headOffice); });
    r.addTyped("getcommset", [] { getcommset(); });
    r.addTyped("defcommset", [] { defcommset(); });
    // The one procedure here that hands a result back.
    r.addTyped("putcommset", [] { return putcommset(); });
}

} // namespace kw::comm
