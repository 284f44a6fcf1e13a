#pragma once
// The ratio spread of the size run: a ratio typed into a block's subtotal
// row (one number per size, and optionally the units in nztu) becomes whole
// units per size by largest remainders, and each size's units are dealt out
// over the block's eligible item rows, one at a time round-robin from a
// random row, as far as their availability lets them (a row with no limit
// takes any number). Availability below 0 counts as 0, so a spread never
// writes negative quantities.
#include <cstddef>
#include <functional>
#include <vector>

namespace kw::orders {

// The whole units per size of a ratio: each share is its number over the
// sum times the units, the units left over go one by one to the largest
// fraction (scanning from the last size; a tie goes to the larger whole
// part, else stays). Without units, or a sum of 0, the numbers themselves.
std::vector<double> ratioShares(const std::vector<double>& ratio, double units);

// The row the round-robin starts at: a number below `count`, uniformly
// chosen. Tests put their own in; an empty one restores the default.
using StartRowSource = std::function<size_t(size_t count)>;
void setStartRowSource(StartRowSource source);

// ratline: the spread, on the selected subtotal row of the working lines;
// it leaves the table on that row.
void ratline();

} // namespace kw::orders
