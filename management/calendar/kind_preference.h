#pragma once
// The kind filter of the calendars: the four global flags sch1 (calls),
// sch2 (meetings), sch3 (to-dos) and sch4 (notes), stored as the group
// "sch*" of the installation's preferences (not per vendor).
#include <array>

namespace kw::management {

// The flags as they are: a kind is listed when its flag is a logical true.
std::array<bool, 4> listedKinds();
bool noKindListed();

// Declares the missing flags as listed, then restores the stored group (a
// missing group is stored with the present values). A stored value that is
// not logical counts as listed.
void restoreKindPreference();
// Stores the four flags as they are.
void storeKindPreference();
// Releases the four flags.
void releaseKindFlags();

} // namespace kw::management
