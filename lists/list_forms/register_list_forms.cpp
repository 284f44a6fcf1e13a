#include "lists/list_forms/register_list_forms.h"

#include "lists/built/list_forms.h"
#include "lists/list_forms/frm_pick.h"
#include "lists/list_forms/frm_xxavrxxx.h"
#include "runtime/ui/form_runner.h"

namespace kw::lists {

void registerListForms(rt::FormRunner& forms)
{
    forms.registerForm(kPickListForm, [] { return new frm_pick; });
    forms.registerForm("xxavrxxx", [] { return new frm_xxavrxxx; });
}

} // namespace kw::lists
