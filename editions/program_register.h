#pragma once
// Every subsystem above core registers its routines, forms and menus here,
// one call each in layer order, so the program and the stored-code runner
// offer exactly the same names.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::editions {

void registerProgram(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::editions
