#pragma once
// A laid-out report on a printer, after the print dialog when asked.
#include "runtime/report/report_document.h"

#include <QPrinter>

namespace kw::rt {

enum class ReportOutcome { Done, Cancelled };

// No printer installed, or one that refuses the job, is printer not ready
// (125). A cancelled print dialog prints nothing and answers Cancelled.
ReportOutcome printReport(const ReportDocument& doc, bool printDialog);

// Paints the document on a printer already set up (the preview's, or the
// one the print dialog chose), honouring its page range.
void paintReportOn(QPrinter& printer, const ReportDocument& doc);

} // namespace kw::rt
