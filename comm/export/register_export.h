#pragma once
// The names of the export to the outbox: file names, outbox files, memo
// exports, the export message and the sorted folder listing.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::comm {

void registerExportProcedures(rt::ProcedureRegistry& registry);

} // namespace kw::comm
