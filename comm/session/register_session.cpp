/*
 * Ties form names to factories that build a new form per call; one class serves both session
 * names, told apart by its http argument.
 */
#include "comm/session/register_session.h"

#include "comm/session/frm_gipxxx.h"
#include "comm/session/frm_xxftp.h"
#include "runtime/ui/form_runner.h"

namespace kw::comm {

void registerSessionForms(rt::FormRunner& forms)
{
    forms.registerForm(kFtpSessionForm, [] { return new frm_xxftp(false); });
    forms.registerForm(kHttpSessionForm, [] { return new frm_xxftp(true); });
    forms.registerForm(kAddressPromptForm, [] { return new Frm_gipxxx; });
}

} // namespace kw::comm
