#pragma once
// Everything order management offers by name - the calendar, its item
// editors, the contact-item pick list, the order lists, customer upkeep, the
// customer pick and the summary of orders -
// put in the program's registry and forms. The program calls it once after
// the core's runtime is installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::management {

void registerManagement(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
