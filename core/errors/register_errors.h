#pragma once
// The error handler's, the error log's and the input-error box's names.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::core {

void registerErrorProcedures(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::core
