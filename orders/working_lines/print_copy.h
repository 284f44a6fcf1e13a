#pragma once
// The print copy of the working lines for edition QOB: itp (work area 112,
// CONTROL\xxitemp, the structure of itt), one row per style heading, item,
// further tape and note.
namespace kw::orders {

inline constexpr int kPrintCopyArea = 112;

// itemtmkqob: itp made anew from itt in its current order.
void itemtmkqob();

} // namespace kw::orders
