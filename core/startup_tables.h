#pragma once
// The few table operations start-up needs: opening a work area's table
// through the table dictionary (with the pending control-table update
// applied first), and the active vendor's row in work area 1.
#include "core/table_paths.h"
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::core {

inline constexpr int kStartVendorArea = 1;
inline constexpr int kStartDictionaryArea = 22;

// Opens the table of the work area and selects it; a table already open
// there stays open and is only selected. The vendor table is put on its
// active row (or the first row when none is active). A work area without a
// dictionary row, or whose table file is missing, is file not found (1).
void openArea(int workArea);

// The active vendor's row: the current row of work area 1 (opened when
// needed). Blank values when the table has no rows.
rt::Value vendorField(std::string_view field);
std::string vendorText(std::string_view field);  // trimmed
VendorPlace vendorPlace();

// "data\" + v_id + ("\" + vc_id when not empty), without a trailing
// backslash (vc_id_path).
std::string vc_id_path();

} // namespace kw::core
