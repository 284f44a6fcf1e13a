#pragma once
// xxASGQel (ALL_SEAGRP): chooses every season group at once, or with the
// from-line flag only the groups of the current catalog line (the style and
// colour of lin's current row). Where that finds no group - no groups in
// the file, no current catalog line, a line in none - the choice stays as
// it was. Answers whether gclstseason was set.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

bool chooseAllSeasonGroups(bool fromLine);

void registerAllSeasonGroups(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
