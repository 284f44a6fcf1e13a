/*
 * Makes the two outbox screens available both as forms and as callable programs. Each program
 * hands its arguments on to the form of the same name.
 */
#include "management/outbox_lists/register_outbox_lists.h"

#include "core/startup/startup_runtime.h"
#include "management/outbox_lists/frm_xxe08xxx.h"
#include "management/outbox_lists/frm_xxe09xxx.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

namespace {

// The screen program: the form of the same name with the arguments given.
void runWithArguments(const char* form, rt::ProcedureCall& c)
{
    rt::DoFormOptions o;
    // Only arguments really passed are copied, in order. A call without arguments gives an empty
    // list, and the screens then use their defaults.
    for (int i = 0; i < c.passed(); ++i)
        o.args.push_back(c.arg(i));
    core::programRuntime().forms.doForm(form, std::move(o));
}

} // namespace

void registerOutboxLists(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    // Each factory call creates a new form without a parent.
    forms.registerForm(kTagCustomersForm, [] { return new frm_xxe08xxx; });
    forms.registerForm(kPlaceOrdersForm, [] { return new frm_xxe09xxx; });
    r.addTyped("xxe08xxx", [](rt::ProcedureCall& c) { runWithArguments(kTagCustomersForm, c); });
    r.addTyped("xxe09xxx", [](rt::ProcedureCall& c) { runWithArguments(kPlaceOrdersForm, c); });
}

} // namespace kw::management
