#pragma once
// The vendor a run names with --vendor: its row of the vendor table, checked
// to have data on this computer, then kept active for the run without
// changing the mark the program keeps in the table.
#include <string>

namespace kw::tools {

// Throws a run-time error naming the vendor when there is no such row, or
// when the vendor has no data here.
void nameRunVendor(const std::string& v_id);

} // namespace kw::tools
