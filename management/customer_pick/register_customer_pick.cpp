/*
 * Ties the customer pick and order summary screens to their names: a form name gets a factory that
 * makes a new form on each call, and a program name gets a call into the screen's code.
 */
#include "management/customer_pick/register_customer_pick.h"

#include "management/customer_pick/frm_p08xxx.h"
#include "management/customer_pick/pick_a_cust.h"
#include "management/order_summary/frm_xxosrxxx.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

using rt::Value;

namespace {

// An argument that is missing or not logical counts as false.
bool flag(const rt::ProcedureCall& c, int i) { return c.passed() > i && c.arg(i).isLogical() && c.arg(i).logical(); }

} // namespace

void registerCustomerPick(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kCustomerPickForm, [] { return new frm_p08xxx; });
    forms.registerForm(kSummaryForm, [] { return new frm_xxosrxxx; });
    // Flags left out are false.
    r.addTyped("pick_a_cust", [](rt::ProcedureCall& c) { return pick_a_cust(flag(c, 0), flag(c, 1), flag(c, 2)); });
    r.addTyped("xxosrxxx", [] { xxosrxxx(); });
}

} // namespace kw::management
