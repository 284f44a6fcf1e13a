/*
 * Gives the form runner a factory that makes a new Find dialog.
 */
#include "lists/find/register_find.h"

#include "lists/find/frm_xxfind.h"
#include "runtime/ui/form_runner.h"

namespace kw::lists {

void registerFind(rt::FormRunner& forms)
{
    forms.registerForm("xxfind", [] { return new frm_xxfind; });
}

} // namespace kw::lists
