#pragma once
// What start-up reads of the tables: a work area opened through xxopen (a
// missing table is an error here, as start-up cannot go on without it), and
// the active vendor's row in work area 1.
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::core {

// xxopen, then file not found (1) when the work area stayed empty.
void openArea(int workArea);

// The active vendor's row: the current row of work area 1 (opened when
// needed). Blank values when the table has no rows.
rt::Value vendorField(std::string_view field);
std::string vendorText(std::string_view field); // trimmed
VendorPlace vendorPlace();

// "data\" + v_id + ("\" + vc_id when not empty), without a trailing
// backslash (vc_id_path).
std::string vc_id_path();

} // namespace kw::core
