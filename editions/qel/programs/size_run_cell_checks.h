#pragma once
// The QEL checks of the size run's own cells, run when the cursor leaves
// one. xxIvEQel (customization cell n): a typed customization text is kept
// in the lower-case form the cell shows ("tape,colour,placement"); on a row
// that may not be customized from the grid (not a plain item row), or on a
// sent order, the value the cell had at entry goes back; a paste (fkey45)
// is kept as pasted. xxIvDQel (date cell n): the date keys the cell's entry
// bound (T, Ctrl+arrows) are unbound, so they do not follow the cursor into
// other columns; the date itself is already checked by the grid.
// Both always accept the cell.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void leaveCustomizationCell(int n);
void leaveDateCell(int n);

void registerSizeRunCellChecks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
