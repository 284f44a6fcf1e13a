#pragma once
// Layout files of the installation. Stored code names a layout as a path
// below the program folder in the platform's spelling ("data\qel\xxordf00");
// a name without an extension gets the kind's: ".krep" for report layouts,
// ".klab" for label layouts.
#include "runtime/report/report_layout.h"

#include <string>
#include <string_view>

namespace kw::rt {

inline constexpr const char* kReportLayoutExtension = ".krep";
inline constexpr const char* kLabelLayoutExtension = ".klab";

// The name with the kind's extension when it has none.
std::string layoutFileName(std::string_view name, ReportLayout::Kind kind);

// Reads and checks the layout. A missing file is file not found (1); a name
// that leaves the program folder is an invalid path (202); a broken layout a
// syntax error (10) naming the layout and the line.
ReportLayout loadLayout(std::string_view name, ReportLayout::Kind kind);

} // namespace kw::rt
