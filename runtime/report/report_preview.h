#pragma once
// The preview window of a laid-out report: pages shown as they will print,
// with zoom, page navigation and printing from the window.
#include "runtime/report/report_document.h"

#include <QPrintPreviewDialog>

#include <memory>

namespace kw::rt {

// The window (objectName "ReportPreview"), not yet shown; it keeps the
// document and the printer it previews on. The caller owns it.
std::unique_ptr<QPrintPreviewDialog> newReportPreview(std::shared_ptr<const ReportDocument> doc,
                                                      QWidget* parent = nullptr);

// Shows the preview until the user closes it.
void previewReport(std::shared_ptr<const ReportDocument> doc);

} // namespace kw::rt
