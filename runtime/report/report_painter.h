#pragma once
// Paints the pages of a laid-out report on any paint device: the preview,
// a printer, a PDF file. The painter's origin is the paper's top left
// corner; the device's resolution turns points into its pixels.
#include "runtime/report/report_document.h"

#include <QPageLayout>
#include <QPainter>

namespace kw::rt {

// Paper size and orientation of the document, without margins.
QPageLayout pageLayoutOf(const ReportDocument& doc);

void paintReportPage(QPainter& painter, const ReportDocument& doc, int page);

} // namespace kw::rt
