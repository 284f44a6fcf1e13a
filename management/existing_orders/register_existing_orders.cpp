/*
 * Gives the existing-orders and reassignment code its names in the program: a procedure name leads
 * to a lambda that calls the function, and a form name to a factory that makes a new form object
 * on every call.
 */
#include "management/existing_orders/register_existing_orders.h"

#include "management/existing_orders/existing_orders.h"
#include "management/existing_orders/frm_p09xxx.h"
#include "management/existing_orders/frm_xxeditos.h"
#include "management/reassign/frm_r09xxx.h"
#include "management/reassign/ord_resign.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

void registerExistingOrders(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kExistingOrdersForm, [] { return new frm_p09xxx; });
    forms.registerForm(kReassignForm, [] { return new frm_r09xxx; });
    forms.registerForm(kOrderStatusForm, [] { return new frm_xxeditos; });
    r.addTyped("existing_orders", [] { existing_orders(); });
    r.addTyped("ord_resign", [] { ord_resign(); });
    r.addTyped("xxeditos", [] { xxeditos(); });
}

} // namespace kw::management
