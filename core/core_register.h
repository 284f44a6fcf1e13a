#pragma once
// Everything core offers by name - the utility, message and language
// routines, the table layer's routines, start-up's routines and programs,
// the function-key and Find-pad routines, and the plain main window - put in the program's registry and forms. The
// program's runtime calls it when it is installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::core {

void registerCore(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::core
