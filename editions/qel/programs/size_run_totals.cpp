#include "editions/qel/programs/size_run_totals.h"

#include "orders/recalc/scope_steps.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"

namespace kw::editions::qel {

void rowPricesQel() { orders::rowPrices(); }

void registerSizeRunTotals(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxRowQel", rt::adapt([] { rowPricesQel(); }, "xxRowQel"));
    // Nothing to add: see the header. The flags are taken and not needed.
    registry.addProgram("xxEmtQel", rt::adapt([](rt::FlagArg) {}, "xxEmtQel"));
    registry.addProgram("xxcfcqel", rt::adapt([](rt::FlagArg) {}, "xxcfcqel"));
}

} // namespace kw::editions::qel
