#pragma once
// Everything the base classes offer by name put in the program's registry
// and forms; the program calls it once its runtime is installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::classes {

void registerClasses(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::classes
