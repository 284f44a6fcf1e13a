#include "orders/orders_register.h"

#include "orders/settings/guarded_write.h"
#include "orders/settings/settings_store.h"
#include "runtime/expr/registry.h"

namespace kw::orders {

void registerOrders(rt::ProcedureRegistry& registry, rt::FormRunner&)
{
    registry.addTyped("makememvar", [](rt::FlagArg perVendor, rt::TextArg pattern, rt::FlagArg restore) {
        makememvar(perVendor, pattern.value, restore);
    });
    registry.addTyped("gather_mvm", [](rt::OptionalTextArg program) { return gather_mvm(program.value); });
    registry.addTyped("okclose", [](rt::WholeArg area, rt::FlagArg close) { okclose(area, close); });
}

} // namespace kw::orders
