/*
 * Carries a report command from its parsed clauses to its output. The layout is loaded, the rows
 * in scope are collected, the engine lays them out, and the finished document goes to preview,
 * printer, PDF or nowhere. Because layout ends before output starts, a failing expression leaves
 * no partial print behind.
 */
#include "runtime/report/report_run.h"

#include "runtime/os/paths.h"
#include "runtime/report/report_engine.h"
#include "runtime/report/report_files.h"
#include "runtime/report/report_pdf.h"
#include "runtime/report/report_preview.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <memory>

namespace kw::rt {

ReportDocument buildReport(Interpreter& in, const ReportLayout& layout, const ScopeClause& scope)
{
    WorkAreas* areas = in.workAreas();
    if (!areas)
        throwNotAvailable("the work areas");
    WorkArea& area = areas->current();
    // Stands before the scan and the layout, which both move the record pointer, so its destructor
    // runs on every way out, a throw included.
    SelectionGuard keep(*areas);
    ReportEngine engine(in, layout);
    // Record numbers are gathered before layout, so the engine can move the pointer freely and a
    // second pass sees the same rows in the same order.
    std::vector<uint32_t> rows;
    scanRows(area, scanScope(scope), [&] {
        rows.push_back(area.recno());
        return true;
    });
    ReportDocument doc = engine.layOut(area, rows, 0);
    // The page count is known only after a full pass. If the first pass makes 7 pages, the second
    // runs with 7 in place of 0.
    if (engine.needsPageTotal())
        doc = engine.layOut(area, rows, static_cast<int>(doc.pages.size()));
    return doc;
}

ReportOutcome outputReport(const ReportDocument& doc, const ReportOutput& output)
{
    switch (output.kind) {
    case ReportOutput::Kind::None: return ReportOutcome::Done;
    case ReportOutput::Kind::Preview:
        // The preview shares ownership of its document, so it gets a copy of the caller's.
        previewReport(std::make_shared<const ReportDocument>(doc));
        return ReportOutcome::Done;
    case ReportOutput::Kind::Printer: return printReport(doc, output.printDialog);
    case ReportOutput::Kind::Pdf: writeReportPdf(doc, output.pdfPath); return ReportOutcome::Done;
    }
    return ReportOutcome::Done;
}

ReportOutcome runReport(Interpreter& in, const ReportLayout& layout, const ScopeClause& scope,
                        const ReportOutput& output)
{
    const ReportDocument doc = buildReport(in, layout, scope);
    return outputReport(doc, output);
}

void runReportCommand(Interpreter& in, const ReportCommand& c)
{
    const ReportLayout layout = loadLayout(c.layout, c.kind == ReportCommand::Kind::Label ? ReportLayout::Kind::Label
                                                                                          : ReportLayout::Kind::Report);
    ReportOutput out;
    switch (c.output) {
    // With noConsole the report is still laid out, so its errors still surface; only the window is
    // left out.
    case ReportCommand::Output::Screen: out = c.noConsole ? ReportOutput::none() : ReportOutput::preview(); break;
    case ReportCommand::Output::Preview: out = ReportOutput::preview(); break;
    case ReportCommand::Output::Printer: out = ReportOutput::printer(c.prompt); break;
    case ReportCommand::Output::File: {
        std::string file = c.file;
        const size_t slash = file.find_last_of("\\/");
        // Only a dot behind the last slash counts as an extension: "out.d\list" becomes
        // "out.d\list.pdf".
        if (file.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
            file += ".pdf";
        out = ReportOutput::pdf(resolveForCreate(file, Containment::Required));
        break;
    }
    }
    // A cancelled dialog is no error to stored code; it shows only in the status line.
    if (runReport(in, layout, c.scope, out) == ReportOutcome::Cancelled && hasUi())
        ui().setStatus("Printing cancelled.");
}

} // namespace kw::rt
