#pragma once
// The key guard's and the backup's names.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::core {

void registerBackupProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::core
