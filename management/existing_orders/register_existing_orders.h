#pragma once
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

// existing_orders, ord_resign, the screen program xxeditos and the forms
// xxp09xxx, xxr09xxx and xxeditos.
void registerExistingOrders(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
