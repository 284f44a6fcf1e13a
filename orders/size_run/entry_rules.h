#pragma once
// The entry rules of the size-run cells: before the cursor enters a cell
// the grid asks the rule of its column whether it may (true) or passes
// over it (false). On the way each rule sets the cell's status text, binds
// F3-F5 to the column kind's copy family (or to nothing-mapped messages) and
// keeps the cell's value at entry for the column's validation. iwhen is the
// rule of a row.
#include "runtime/value/value.h"

#include <string>

namespace kw::orders {

// iwstatus: the status text of the cell from the hook itt_status (region
// trimmed and lower-cased, the cell number as text); " " on a row that is
// not an item row unless any row is asked for; itt selected.
void iwstatus(const std::string& region, int cell, bool anyRow = false);

bool iwb1();
bool iwcc(int column);
bool iwet();
bool iwex();
bool iwja(int column);
bool iwloca(int tape);
bool iwnt();
bool iwpt();
bool iwsz(int cell, bool anyRow = false);
bool iwtant();
bool iwtape(int tape);
bool iwtc();
bool iwtc_obr(int column);
bool iwtp();
bool iwtu();
bool iwup();

// iwhen: the row entry: the grid look set up once (ittpropini), ratio entry
// ended when altu is 1 (every "RATIO->" marker of the subtotal rows cleared,
// whatever its spelling, the saved text put back when there is one), altu
// counted down to 0, the toolbars refreshed, the hook itt_jpeg, ittpropini
// with true; true for item and subtotal rows.
bool iwhen();

// ittpropini: the edition's grid look xxSRI<v_id> when it has one (with the
// flag on every row); the first call numbers itt_recno on every row and
// gives the grid object its property lPropIni.
void ittpropini(bool everyRow = false);
// Without an edition look the item rows are light grey, every other row white.
inline constexpr const char* kSizeRunRowColours = "IIF(zord = '2', RGB(240, 240, 240), RGB(255, 255, 255))";
// avbpropini: the availability browse oavbbrow gets the edition's look
// xxABI<v_id> (with the flag) when it has one, else its rows coloured by
// avb_clrbar; either way the property lPropIni.
void avbpropini(bool everyRow = false);
inline constexpr const char* kAvailabilityRowColours =
    "IIF(avb_clrbar = 2, RGB(240, 240, 240), IIF(avb_clrbar = 1, RGB(255, 255, 230), RGB(255, 255, 255)))";

// Does an itt_ccode text carry the ratio marker, however it is spelt
// ("RATIO->", "RATIO ->", "ratio ->")?
bool hasRatioMarker(const std::string& text);

} // namespace kw::orders
