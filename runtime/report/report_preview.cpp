/*
 * Wraps a document in Qt's print preview dialog, which asks for its pages through paintRequested,
 * both to show them and to print them. The same painting code serves both, so the preview matches
 * the print.
 */
#include "runtime/report/report_preview.h"

#include "runtime/report/report_painter.h"
#include "runtime/report/report_printer.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <QApplication>

namespace kw::rt {

std::unique_ptr<QPrintPreviewDialog> newReportPreview(std::shared_ptr<const ReportDocument> doc, QWidget* parent)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageLayout(pageLayoutOf(*doc));
    printer->setDocName(QString::fromStdString(doc->title));
    auto dialog = std::make_unique<QPrintPreviewDialog>(printer, parent);
    // The dialog does not own a printer passed to it, and the caller receives only the dialog, so
    // the printer's deletion hangs on the dialog's end.
    QObject::connect(dialog.get(), &QObject::destroyed, [printer] { delete printer; });
    dialog->setObjectName(QStringLiteral("ReportPreview"));
    dialog->setWindowTitle(QString::fromStdString(doc->title));
    dialog->resize(900, 700);
    // The handler holds its own share of the document, which therefore lives as long as the
    // connection.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, [doc](QPrinter* target) {
        // Printing from the window: a printer that fails is told, not thrown
        // through the window's event handling.
        try {
            paintReportOn(*target, *doc);
        } catch (const RuntimeError& e) {
            if (hasUi())
                ui().messageBox(e.what(), 48, doc->title);
        }
    });
    return dialog;
}

void previewReport(std::shared_ptr<const ReportDocument> doc)
{
    std::unique_ptr<QPrintPreviewDialog> dialog = newReportPreview(std::move(doc), QApplication::activeWindow());
    dialog->exec();
}

} // namespace kw::rt
