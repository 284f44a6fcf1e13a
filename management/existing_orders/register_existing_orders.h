#pragma once
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::management {

// existing_orders and ord_resign.
void registerExistingOrders(rt::ProcedureRegistry& registry);

} // namespace kw::management
