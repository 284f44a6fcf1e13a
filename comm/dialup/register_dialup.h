#pragma once
// The dial-up call, its settings and their forms by name.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::comm {

void registerDialUp(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::comm
