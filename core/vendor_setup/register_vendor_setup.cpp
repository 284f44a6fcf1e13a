/*
 * Binds procedure names to the vendor set-up functions through small lambdas, so that callers who
 * know only the name reach them.
 */
#include "core/vendor_setup/register_vendor_setup.h"

#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_pick.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/vendor_setup/vendor_updates.h"
#include "runtime/expr/registry.h"

namespace kw::core {

void registerVendorSetupProcedures(rt::ProcedureRegistry& r)
{
    // The two flags the logo screen and start-up pass change nothing.
    r.addTyped("ven_setup", [](rt::ProcedureCall&) { ven_setup(); });
    r.addTyped("ven_opndbf", [] { ven_opndbf(); });
    r.addTyped("ven_relate", [] { ven_relate(); });
    r.addTyped("ven_initia", [] { ven_initia(); });
    r.addTyped("ven_arrays", [] { ven_arrays(); });
    r.addTyped("ven_update", [] { ven_update(); });
    r.addTyped("ven_updb36", [] { ven_updb36(); });
    // The one entry here that returns a value: the answer text, which is empty when no hook is in
    // force.
    r.addTyped("ven_lib", [](rt::OptionalTextArg hook) { return ven_lib(hook.value); });
    r.addTyped("ven_pick", [] { ven_pick(); });
    // Takes the whole call object and ignores it, so arguments have no effect.
    r.addTyped("wait_com", [](rt::ProcedureCall&) { wait_com(); });
}

} // namespace kw::core
