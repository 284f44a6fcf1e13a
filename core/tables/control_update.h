#pragma once
// The pending control-table update: an update package leaves new control
// tables in CONTROL\UPDATE\ and the flag control\update\xxupdate.ctl; the
// next table opening puts them in place of the tables in CONTROL\.
#include <functional>
#include <string>
#include <vector>

namespace kw::core {

inline constexpr const char* kControlUpdateFlag = "control\\update\\xxupdate.ctl";
inline constexpr const char* kControlUpdateFolder = "CONTROL\\UPDATE\\";
inline constexpr const char* kControlFolder = "CONTROL\\";

// The base names an update replaces, in this order.
const std::vector<std::string>& controlUpdateTables();

// Applies the update when the flag is there; answers whether it did. Every
// delivered file (table, memo, index) is first copied beside CONTROL\ into a
// folder of its own, then `beforeSwap` runs (it closes the control tables
// that are open), then the files are swapped in; a failure puts the old
// files back and keeps the flag, so the tables are never a mix of old and
// new. The flag is erased last.
bool applyPendingControlUpdate(const std::function<void()>& beforeSwap = {});

} // namespace kw::core
