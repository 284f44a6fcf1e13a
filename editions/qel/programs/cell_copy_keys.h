#pragma once
// The copy keys of the QEL size run's own cells, bound to F3/F4/F5 by the
// customization, leg and date cells: F3 copies the cell of the current
// line, F4 pastes it onto the line, F5 onto the item rows of the line's
// block. They follow the common copy families: a row that is not an item
// row shows the copy keys' message and changes nothing, a paste before any
// copy shows the family's nothing-copied message, a copy lives until the
// next F3 of the same cell, and the grid is refreshed after a paste.
//
// xxfkeqel: customization cell n, n the grid's itt_emb (the cell last
// entered): its shown text itt_emb<n>, the tape emb_tp<n>, placement
// emb_pc<n>, colour direction emb_cd<n> and the three personalization
// lines emb<n>_kb1..3, as far as the working lines have them. A line that
// may not be customized ("N/A") or an item of a scale spread, which the
// cell will not let the user enter, neither gives a copy nor takes one.
// xxfklqel: the leg; a paste skips the lines whose leg may not change.
// xxFKDQel: the date cell whose field the date keys were bound to
// (m.datevar); a paste skips the items of a scale spread.
// A cell the working lines do not have leaves the keys doing nothing.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void fkeyemb(int key);
void fkeyleg(int key);
void fkeydat(int key);

void registerCellCopyKeys(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
