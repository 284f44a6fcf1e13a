/*
 * Registers two programs that just answer true, so a caller testing the result sees success and
 * carries on.
 */
#include "editions/qel/programs/order_pick_steps.h"

#include "runtime/expr/registry.h"

namespace kw::editions::qel {

void registerOrderPickSteps(rt::ProcedureRegistry& r)
{
    r.addProgram("xxog2qel", [](rt::ProcedureCall&) { return rt::Value::logical(true); });
    r.addProgram("xxphvQel", [](rt::ProcedureCall&) { return rt::Value::logical(true); });
}

} // namespace kw::editions::qel
