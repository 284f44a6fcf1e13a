#include "management/existing_orders/register_existing_orders.h"

#include "management/existing_orders/existing_orders.h"
#include "management/reassign/ord_resign.h"
#include "runtime/expr/registry.h"

namespace kw::management {

void registerExistingOrders(rt::ProcedureRegistry& r)
{
    r.addTyped("existing_orders", [] { existing_orders(); });
    r.addTyped("ord_resign", [] { ord_resign(); });
}

} // namespace kw::management
