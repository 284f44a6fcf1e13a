#pragma once
// The exchange log's and the log exports' names.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerExchangeProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
