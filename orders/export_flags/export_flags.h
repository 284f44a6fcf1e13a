#pragma once
// The tagged rows of the current list as the export and outbox commands use
// them: how many there are, and the export flag of the records behind them.
// The current list is the one openarray made current (arr, intocursor, wa).

namespace kw::orders {

// Tagged rows of the current list (array column 1, or cursor f1).
int expotagged();
// Clears export in work area wa, then sets it on the record of every tagged
// row: orders (area 9) by the row's o_id in column 3, any other table by the
// record number in column 2. Work area wa is left selected.
void expotrue();
// Clears export in work area w, then sets it on every row whose o_id is
// column 3 of a tagged row; true when at least one row is flagged.
bool expotrue2(int area);
// Asks "_SB511RFGR" with the count of tagged rows among rows 1, 1 + step,
// ... (an array) or of the selected list cursor; oc = 1 on Yes, else 2.
void expoyesno(int step, bool cursor);

} // namespace kw::orders
