#pragma once
// Saving the working lines over the order's saved lines, and stripping the
// frame rows.
//
// A save never leaves the order without lines. The new copy is appended to
// the saved lines (XXDETAIL) under a save key - the order's key with its
// first character "~" - so that it cannot be mistaken for the order's
// lines; only then are the old lines marked deleted, and last the new copy
// takes the order's key. A marker file in the vendor folder
// (yyitemtsave.txt: the order's key and the stage reached) stands for the
// whole save; a save broken off at any stage is finished or undone from it
// by recoverLineSave, which the next load of an order and the next save run:
//   copying   the new copy may be incomplete: it is removed, the old lines stay
//   dropping  the new copy is whole: the old lines are marked deleted (again)
//   keying    the old lines are gone: the rest of the new copy takes the key
#include <functional>
#include <optional>
#include <string>

namespace kw::orders {

inline constexpr const char* kLineSaveMarker = "yyitemtsave.txt";
inline constexpr const char* kLineCopyTable = "yyitemttemp";

// itemtsave: status _01U0KYY22; itemtstrip; itt copied to yyitemttemp in
// the vendor folder; the saved lines of the order (o_id) replaced by the
// rows of itt as above; newitem false on every row and saveitemt false;
// with the total flag ordertotal, with the save flag ordersave (by name).
// The first flag changes nothing.
void itemtsave(bool first = false, bool total = false, bool save = false);
// itemtstrip: every row that is not an item row deleted, itt packed (which
// also drops item rows deleted on the line screens) and related to the
// catalog (4) on x_id; itt selected.
void itemtstrip();

// Finishes or undoes a save broken off (see above); nothing without a
// marker. The selected work area stays.
void recoverLineSave();

// For tests: told the name of each stage as the save enters it ("copying",
// "dropping", "keying", "done"); what it throws breaks the save off there.
using LineSaveProbe = std::function<void(const std::string& stage)>;
void setLineSaveProbe(LineSaveProbe probe);

} // namespace kw::orders
