#pragma once
// Everything communication offers by name put in the program's registry
// and forms. The program calls it once after the core's runtime is
// installed.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::comm {

void registerComm(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::comm
