/*
 * Sends a document to a printer. printReport sets the printer up and may show the dialog;
 * paintReportOn then paints the chosen pages and also serves printers set up elsewhere. Refusals
 * by the printer end in the same "not ready" error.
 */
#include "runtime/report/report_printer.h"

#include "runtime/report/report_painter.h"
#include "runtime/value/error.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace kw::rt {

namespace {

[[noreturn]] void notReady() { throw RuntimeError(err::PrinterNotReady, "Printer is not ready."); }

} // namespace

void paintReportOn(QPrinter& printer, const ReportDocument& doc)
{
    const int count = static_cast<int>(doc.pages.size());
    int first = 0, last = count - 1;
    // Qt counts pages from 1 and uses 0 for not set. Pages 2 to 9 of a 5 page document give first
    // = 1 and last = 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        notReady();
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage())
            notReady();
        paintReportPage(painter, doc, i);
    }
    if (!painter.end())
        notReady();
}

ReportOutcome printReport(const ReportDocument& doc, bool printDialog)
{
    // Asked first, so that no dialog opens when there is nothing to choose from.
    if (QPrinterInfo::availablePrinters().isEmpty())
        notReady();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setDocName(QString::fromStdString(doc.title));
    if (printDialog) {
        QPrintDialog dialog(&printer);
        dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
        dialog.setMinMax(1, static_cast<int>(doc.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return ReportOutcome::Cancelled;
    }
    // Checked after the dialog, which may have switched to another printer.
    if (!printer.isValid())
        notReady();
    paintReportOn(printer, doc);
    return ReportOutcome::Done;
}

} // namespace kw::rt
