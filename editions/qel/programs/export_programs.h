#pragma once
// The QEL export programs.
//
// xxExpQel, before a send/receive session: the edition's extra outbox file
// is the representative's user information (work area 394), which the
// user-information screen marks for export on every save and which no
// common export writes. When its record is marked, it is written through
// the table's user-information export definition into the outbox and the
// mark cleared, so each saved change goes once. A failed export has been
// shown to the representative by the export itself; the mark stays, so the
// next session tries again, and the session goes on.
//
// xxDivQel, while tagged orders are placed in the outbox: the lines of the
// placed orders are flagged and related to their headers by the caller,
// which is all the lines file needs; the edition divides nothing further
// (it has no table that would take a part of an order's lines), so the
// flags are left as they are and the order lines are selected again for
// the export that follows.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

inline constexpr int kUserInformationArea = 394;

void exportExtras();
void orderLinesForExport();

void registerExportPrograms(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
