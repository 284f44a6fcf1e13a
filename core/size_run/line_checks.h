#pragma once
// Small checks on the lines of the order: lines without units, and two
// routines of edition QOB (the ratio letter of a line, the order's year
// code).
#include <string_view>

namespace kw::core {

// The pick list of edition QOB's ratios; column 1 is the ratio letter.
inline constexpr const char* kRatioListId = "_QXT0NIZ10";

// lin_zeros: how many rows of the working line table (under its filter)
// have nztu 0 - and, with the flag, nzru 0 as well. The selected work area
// and the table's record stay.
int lin_zeros(bool alsoNzru);

// validqob5: true when the letter is a row of the ratio list; otherwise
// the box _SAP0Z9DTX and false.
bool validqob5(std::string_view letter);

// vboyd_qob: the order value oxycode is "1" when vboydate is empty or the
// ship date oxsdate lies before it, else "2".
void vboyd_qob();

} // namespace kw::core
