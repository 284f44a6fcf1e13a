/*
 * Makes the customer lists reachable by name: the form is created on demand by the form runner,
 * and the cust_list loop runs as a procedure.
 */
#include "management/customer_lists/register_customer_lists.h"

#include "management/customer_lists/cust_list.h"
#include "management/customer_lists/frm_xxt08xxx.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

void registerCustomerLists(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kCustomerListsForm, [] { return new frm_xxt08xxx; });
    r.addTyped("cust_list", [] { cust_list(); });
}

} // namespace kw::management
