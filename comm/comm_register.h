#pragma once
// Everything the communication subsystem offers by name, put in the
// program's registry and forms; editions/program_register.cpp calls it.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::comm {

void registerComm(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::comm
