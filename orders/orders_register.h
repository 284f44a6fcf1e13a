#pragma once
// Everything order writing offers by name - the settings store, the guarded
// record write, the current customer and order values and the services the
// vendor set-up runs - put in the program's registry and forms. The
// program calls it once after the core's runtime is installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::orders {

void registerOrders(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::orders
