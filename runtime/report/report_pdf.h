#pragma once
// A laid-out report as a PDF file. The file appears whole or not at all: it
// is written beside its place and moved there when complete.
#include "runtime/report/report_document.h"

#include <string>

namespace kw::rt {

// nativePath: where the file goes (an existing file is replaced). A file
// that cannot be written is file access denied (1705).
void writeReportPdf(const ReportDocument& doc, const std::string& nativePath);

} // namespace kw::rt
