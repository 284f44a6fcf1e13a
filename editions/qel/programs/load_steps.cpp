/*
 * Registers two programs that do nothing, so calls to them by name still find something to run.
 */
#include "editions/qel/programs/load_steps.h"

#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"

namespace kw::editions::qel {

void registerLoadSteps(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxISCQel", rt::adapt([] {}, "xxISCQel"));
    registry.addProgram("xxItrQel", rt::adapt([] {}, "xxItrQel"));
}

} // namespace kw::editions::qel
