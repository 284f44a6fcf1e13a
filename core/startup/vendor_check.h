#pragma once
// The check that some vendor has data on this computer (xxvendir).
#include <string>

namespace kw::core {

inline constexpr const char* kNoVendorDataText =
    "There is no Vendor Data on this computer.  Please contact Kwanta Corporation for assistance...";

// "data\<v_id>[\<vc_id>]\xxvenlib.dbf" of a vendor row.
std::string vendorLibraryPath(const std::string& v_id, const std::string& vc_id);

// Writes vexist of every vendor row, keeps or moves the active mark onto a
// vendor with data, and answers whether any vendor has data (with the
// warning box when none has). Leaves the vendor table on the active row.
bool xxvendir();

} // namespace kw::core
