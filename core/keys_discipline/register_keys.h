#pragma once
// The function-key and Find-pad routines by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerKeyDiscipline(rt::ProcedureRegistry& registry);

} // namespace kw::core
