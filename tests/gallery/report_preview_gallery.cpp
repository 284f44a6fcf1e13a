// The report preview over the demo installation's order layout.
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/lang/interpreter.h"
#include "runtime/os/paths.h"
#include "runtime/report/report_files.h"
#include "runtime/report/report_preview.h"
#include "runtime/report/report_run.h"
#include "runtime/table/work_areas.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QTemporaryDir>

namespace {

using namespace kw::rt;

// Prints a small invented order into a finished report document and shows it in the preview
// window. demoOrder() works in its own interpreter and work areas on a temporary demo
// installation, fills three tables by a short program and builds the report from them. The
// document has to be complete before the tables close and the temporary folder is deleted, since
// the preview gets nothing but the document.
std::shared_ptr<const ReportDocument> demoOrder()
{
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    // installDemo() returns a text that is empty on success. On failure nothing has been changed
    // yet, so there is nothing to restore.
    if (!kw::test::installDemo(home).empty())
        return nullptr;
    const std::string saved = programFolder();
    setProgramFolder(home);
    SettingsGuard keep;
    Globals g;
    ProcedureRegistry reg;
    WorkAreas areas;
    Interpreter in{g, reg};
    in.setWorkAreas(&areas);
    // The aliases cst, hdr and itt are the names the program text below selects by.
    areas.open(8, home + "/data/QEL/XXCUSTMR.dbf", "cst");
    areas.open(9, home + "/data/QEL/XXHEADER.dbf", "hdr");
    areas.open(12, home + "/data/QEL/xxitemt.dbf", "itt");
    std::vector<Value> none;
    // The zord 1 row holds the size headings and the zord 2 rows the quantities under them. Totals
    // are typed in, not computed: 2+4+4+2 is 12 pieces, at 24 each 288; the white row has 8 pieces
    // and 192.
    in.runProgram(
        "SELECT cst\r\nAPPEND BLANK\r\n"
        "REPLACE nxnumber WITH '10000001', nxname WITH 'Harbor Sports', nxstreet1 WITH '12 Quay Road', "
        "nxcity WITH 'Portland', nxstate WITH 'ME', nxzipcode WITH '04101'\r\n"
        "SELECT hdr\r\nAPPEND BLANK\r\n"
        "REPLACE oxnumber WITH 'ABC-10001', oxodate WITH {^2025-03-04}, oxsdate WITH {^2025-04-01}, "
        "oxcdate WITH {^2025-05-15}, oxinstr1 WITH 'Ship complete.'\r\n"
        "SELECT itt\r\n"
        "APPEND BLANK\r\nREPLACE zord WITH '1', g_id WITH 'G1', gnames WITH 'Knit Shirts', "
        "nz1 WITH 'S', nz2 WITH 'M', nz3 WITH 'L', nz4 WITH 'XL'\r\n"
        "APPEND BLANK\r\nREPLACE zord WITH '2', g_id WITH 'G1', gnames WITH 'Knit Shirts', scode WITH 'PL100', "
        "snamel WITH 'Pique Polo', ccode WITH 'NVY', cname1 WITH 'Navy', nz1 WITH '2', nz2 WITH '4', "
        "nz3 WITH '4', nz4 WITH '2', nztu WITH 12, uprice WITH 24, nztp WITH 288\r\n"
        "APPEND BLANK\r\nREPLACE zord WITH '2', g_id WITH 'G1', gnames WITH 'Knit Shirts', scode WITH 'PL100', "
        "snamel WITH 'Pique Polo', ccode WITH 'WHT', cname1 WITH 'White', nz1 WITH '1', nz2 WITH '3', "
        "nz3 WITH '3', nz4 WITH '1', nztu WITH 8, uprice WITH 24, nztp WITH 192\r\n",
        none, "GALLERY");
    // The $ operator tests whether the left text occurs in the right one, so rows with zord 1 or 2
    // are printed and a 3 would be left out. The layout path is relative, so the program folder is
    // put back only afterwards.
    auto doc = std::make_shared<const ReportDocument>(
        buildReport(in, loadLayout("data\\QEL\\xxordf00", ReportLayout::Kind::Report), parseScope("FOR zord $ '12'")));
    areas.closeAll();
    setProgramFolder(saved);
    return doc;
}

} // namespace

KW_GALLERY_SCREEN(report_preview)
{
    return kw::test::GalleryScreen{
        QStringLiteral("report_preview"),
        [] {
            const auto doc = demoOrder();
            // A missing document gives a null widget, which the gallery test reports as a failure.
            // release() hands ownership of the preview to the caller.
            return doc ? newReportPreview(doc).release() : nullptr;
        },
        {QStringLiteral("ReportPreview")},
        QSize(),
    };
}
