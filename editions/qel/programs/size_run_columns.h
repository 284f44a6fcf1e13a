#pragma once
// The columns of the QEL size-run grid (xxItfQel) and the status texts of
// its cells (xxItSQel). Style and colour lead, read only; then one size
// cell per size of the widest scale on show, each entered through the
// common size-cell rule and checked by the common size-cell validation;
// then the units, unit price and line total, read only. The size-label row
// of each block names its sizes, so the size columns carry their numbers.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The field list for `sizes` size cells (at least one, at most the table's).
std::string sizeRunColumns(int sizes);
// The status text of a cell: for a size cell of an item row the size it
// stands for; other regions have none.
std::string sizeRunStatus(const std::string& region, int cell);

void registerSizeRunColumns(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
