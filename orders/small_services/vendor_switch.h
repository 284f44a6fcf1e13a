#pragma once
// picker: the vendor switch (1) and the customer list screen (8).
namespace kw::orders {

inline constexpr const char* kVendorListId = "_QMV10VUTD";

// picker 1: the vendor list in the tagger ("Pick a Vendor", pick mode, on
// the active vendor); on OK the tables are backed up, no customer or order
// stays current, the chosen vendor becomes the only active one, the main
// window is released (which starts the vendor loop again) and the vendor's
// tables are closed. Cancelled, nothing changes and no backup is made.
// picker 8: the customer list definition varr_p08 loaded and the screen
// xxp08xxx run with false.
void picker(int which);

} // namespace kw::orders
