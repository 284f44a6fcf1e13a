#pragma once
// Update packages that arrived for the active vendor, each announced by a
// flag file in the vendor folder's update\ sub-folder that the package
// writes and the program erases once it has acted on it.
namespace kw::core {

inline constexpr const char* kVendorUpdateFlag = "\\update\\xxupdate.kwl";
inline constexpr const char* kKeyCounterUpdateFlag = "\\update\\xxupdate.b36";

// ven_update: with the flag xxupdate.kwl, the edition's hook ven_upd
// upgrades the vendor's tables (under the wait window _01V0JUPJN), then the
// flag goes - also when the edition has no such hook. A hook that fails
// leaves the flag, so the package is applied again at the next set-up
// rather than lost.
void ven_update();

// ven_updb36: with the flag xxupdate.b36, the record-key counter is found
// again from the keys in the tables (under the wait window _01V0JVUOE) and
// stored, then the flag goes. The counter never goes back: a scan that
// finds less than the counter already holds keeps the counter.
void ven_updb36();

} // namespace kw::core
