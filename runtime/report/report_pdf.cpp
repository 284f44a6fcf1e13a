/*
 * Paints a document page by page into a PDF that goes to its final place only on commit. An error
 * thrown before that leaves an existing file as it was, since QSaveFile drops its temporary file
 * when destroyed uncommitted.
 */
#include "runtime/report/report_pdf.h"

#include "runtime/report/report_painter.h"
#include "runtime/value/error.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kw::rt {

namespace {

[[noreturn]] void cannotWrite(const std::string& path)
{
    throw RuntimeError(err::FileAccessDenied, "Cannot write the file '" + path + "'.");
}

} // namespace

void writeReportPdf(const ReportDocument& doc, const std::string& nativePath)
{
    QSaveFile file(QString::fromStdString(nativePath));
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(nativePath);
    {
        // The writer and painter live in a block of their own, so the PDF is finished before the
        // commit.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(pageLayoutOf(doc));
        writer.setTitle(QString::fromStdString(doc.title));
        writer.setCreator(QStringLiteral("Kwanta"));
        QPainter painter;
        if (!painter.begin(&writer))
            cannotWrite(nativePath);
        for (int i = 0; i < static_cast<int>(doc.pages.size()); ++i) {
            // Beginning the painter opens the first page, so only later ones ask for a new one.
            if (i > 0 && !writer.newPage())
                cannotWrite(nativePath);
            paintReportPage(painter, doc, i);
        }
        painter.end();
    }
    if (!file.commit())
        cannotWrite(nativePath);
}

} // namespace kw::rt
