/*
 * Ties three form names to factories; each factory call makes a new form object, so two calls
 * never share a form's fields.
 */
#include "lists/list_forms/register_list_forms.h"

#include "lists/built/list_forms.h"
#include "lists/list_forms/frm_pick.h"
#include "lists/list_forms/frm_xxavrxxx.h"
#include "lists/list_forms/frm_xxtagxxx.h"
#include "runtime/ui/form_runner.h"

namespace kw::lists {

void registerListForms(rt::FormRunner& forms)
{
    forms.registerForm(kPickListForm, [] { return new frm_pick; });
    forms.registerForm(kTagListForm, [] { return new frm_xxtagxxx; });
    forms.registerForm("xxavrxxx", [] { return new frm_xxavrxxx; });
}

} // namespace kw::lists
