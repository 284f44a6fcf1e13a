#pragma once
// The order-list and customer-upkeep routines by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::management {

void registerOrderLists(rt::ProcedureRegistry& registry);

} // namespace kw::management
