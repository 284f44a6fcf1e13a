#pragma once
// The start of line entry (Line Items): the edition's line-entry screen runs
// over the working lines, which are then saved (OK with changes) or put back
// exactly as they were before the screen (any other ending with changes).
// And the logo list of an embroidered order, which the edition keeps.
namespace kw::orders {

// lin_edit: wait _01V0K4QCT, status _01U0L5OKD, saveitemt false, the screen
// venscreen("lin"). Changed and OK: saved with totals and header, the hook
// qty_xavl, saved again with totals and header. Changed and not OK: the
// working lines as before the screen. Then ordertotal; the screen refreshed.
void lin_edit();
// Takes the copy of the working lines that a Cancel of line entry goes back
// to again; a screen that wrote the lines to the order (Size Runs) calls it,
// so that what it wrote is not taken back from the working lines.
void keepLinesAsTheyAre();

// logomake / logoclean / logosave: the hooks emb_make, emb_clean (first and
// last logo row), emb_save (the clone flag); nothing when not answered.
void logomake();
void logoclean(int firstRow, int lastRow);
void logosave(bool clone);

} // namespace kw::orders
