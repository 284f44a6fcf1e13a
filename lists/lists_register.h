#pragma once
// Everything the lists offer by name - the pick-list definitions and the
// built lists, so far - put in the program's registry and forms, and the
// core's list hooks connected. The program calls it once after the core's
// runtime is installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::lists {

void registerLists(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::lists
