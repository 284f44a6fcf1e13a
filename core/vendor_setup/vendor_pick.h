#pragma once
// Switching the active vendor, and holding the program while an outside
// communication program runs.
#include <cstdint>

namespace kw::core {

// The vendor list the switch offers; column 2 is the vendor's record number.
inline constexpr const char* kVendorListId = "_QMV10VUTD";

// ven_pick: the pick-list form over the vendor list, captioned "Pick a
// Vendor". On OK the chosen vendor becomes the one active row, the vendor
// tables are closed (venclose), gl_pick_a_vendor is set and the main screen
// is released, so that the vendor loop runs a pass for that vendor. Cancel
// changes nothing.
void ven_pick();

// Makes the vendor row of that record number the only active one. A record
// the vendor table does not hold (or holds deleted) is refused before any
// row changes; a write that fails half way puts every mark back as it was.
void activateVendor(uint32_t record);

// wait_com: the box _SAP0Z9DTZ; returns when the representative closes it.
void wait_com();

} // namespace kw::core
