/*
 * Makes the function-key and Find-pad routines callable by name from the procedure registry. The
 * nine entries take no arguments and return nothing; their effect lies in the key bindings,
 * typed-ahead keys and menu pads they change.
 */
#include "core/keys_discipline/register_keys.h"

#include "core/keys_discipline/find_pads.h"
#include "core/keys_discipline/function_keys.h"
#include "runtime/expr/registry.h"

namespace kw::core {

void registerKeyDiscipline(rt::ProcedureRegistry& registry)
{
    registry.addTyped("onkeynone", [] { onkeynone(); });
    registry.addTyped("onkeyreset", [] { onkeyreset(); });
    registry.addTyped("pushkeyclr", [] { pushkeyclr(); });
    registry.addTyped("clear_pop", [] { clear_pop(); });
    registry.addTyped("onkey_f2", [] { onkey_f2(); });
    registry.addTyped("pick_mnu", [] { pick_mnu(); });
    registry.addTyped("tag_mnu", [] { tag_mnu(); });
    registry.addTyped("out_mnu", [] { out_mnu(); });
    registry.addTyped("rpl_mnu", [] { rpl_mnu(); });
}

} // namespace kw::core
