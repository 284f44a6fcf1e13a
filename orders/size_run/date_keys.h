#pragma once
// The keys of a date cell of the size run: T today, Ctrl+Right and
// Ctrl+Left a day on or back, Ctrl+Up and Ctrl+Down to the next or previous
// half month (the 1st and the 15th).
#include <cstdint>
#include <string>

namespace kw::orders {

// dateflds: with a field name, datevar = the name and the five keys bound
// to datefld; with an empty name the keys unbound.
void dateflds(const std::string& field);
// datefld: the field named in datevar of the current row of itt moved by
// the step (0 today, 1, -1, 15, -15; an empty date becomes today), then the
// grid redrawn.
void datefld(int step);
// The day the step leads to from a Julian day (0: empty).
int32_t dateStep(int32_t day, int step, int32_t today);

} // namespace kw::orders
