// Reports: a 1,000-row detail report over a work area laid out into pages
// and written to a PDF file, and the two halves on their own. The layout
// has a page header, a group per hundred rows with its sum, six fields a
// row, a page footer with a page total and "page n of m" (which lays the
// report out twice) and a summary.
#include "runtime/expr/registry.h"
#include "runtime/lang/interpreter.h"
#include "runtime/os/paths.h"
#include "runtime/report/layout_parser.h"
#include "runtime/report/report_pdf.h"
#include "runtime/report/report_run.h"
#include "runtime/table/work_areas.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace kw::rt;

namespace {

// Measures report building and PDF writing, first together and then apart, so a slowdown can be
// placed in one half. A shared fixture writes the rows to a table file, opens it as the selected
// work area and parses this layout once, so neither data set-up nor parsing is timed. Each
// benchmark then passes the fixture's interpreter and layout to buildReport, which yields a
// document of pages, and writeReportPdf turns that document into a file.
const char* kLayout = R"(layout report
page letter
margins 12 12 12 12
font default "Helvetica" 8
font strong "Helvetica" 8 bold
variable block_total sum reset group 1 = qty * price
variable page_total sum reset page = qty * price
variable grand_total sum = qty * price
group = block
band pageheader 8
  label 0 1 30 4 font strong "Code"
  label 30 1 70 4 font strong "Name"
  label 100 1 20 4 font strong align right "Qty"
  label 120 1 25 4 font strong align right "Price"
  label 145 1 30 4 font strong align right "Amount"
  line 0 6 190 6
band groupheader 1 6
  text 0 1 100 4 font strong = "Block " + transform(block)
band detail 4.5
  text 0 0 30 4 = alltrim(code)
  text 30 0 70 4 = alltrim(name)
  text 100 0 20 4 align right = transform(qty, "99,999")
  text 120 0 25 4 align right = transform(price, "9,999.99")
  text 145 0 30 4 align right = transform(qty * price, "999,999.99")
  text 175 0 15 4 align right = dtoc(shipped)
band groupfooter 1 6
  text 100 1 75 4 align right = "Block total " + transform(block_total, "9,999,999.99")
band pagefooter 8
  line 0 1 190 1
  text 0 2 100 4 = "Page total " + transform(page_total, "9,999,999.99")
  text 100 2 90 4 align right = "Page " + transform(_pageno) + " of " + transform(_pagetotal)
band summary 8
  text 100 1 75 5 font strong align right = "Grand total " + transform(grand_total, "99,999,999.99")
)";

// Member order matters: the interpreter's initializer uses the globals, registry and settings, so
// they stay declared above it. All members exist before the constructor body runs, which is why
// the body can already hand the work areas to the interpreter.
struct Fixture {
    Fixture()
    {
        folder = QDir::temp().filePath(QStringLiteral("kwanta_bench_report")).toStdString();
        // Clears what an earlier run left, since the destructor closes the table but leaves the
        // folder and the PDF on disk.
        QDir(QString::fromStdString(folder)).removeRecursively();
        QDir().mkpath(QString::fromStdString(folder));
        setProgramFolder(folder);
        auto t = TableFile::create(folder + "/lines.dbf", {{"BLOCK", 'N', 4},
                                                           {"CODE", 'C', 10},
                                                           {"NAME", 'C', 30},
                                                           {"QTY", 'N', 6},
                                                           {"PRICE", 'N', 8, 2},
                                                           {"SHIPPED", 'D', 8}});
        for (int i = 0; i < 1000; ++i) {
            t->appendBlank();
            // Integer division gives rows 0 to 99 block 0 and rows 900 to 999 block 9. The rows of
            // a block are adjacent, so the group on block changes ten times, not once a row.
            t->setValue(0, Value::numeric(i / 100, 0));
            t->setValue(1, Value::character("ST" + std::to_string(10000 + i)));
            t->setValue(2, Value::character("Style number " + std::to_string(i) + " in navy and white"));
            t->setValue(3, Value::numeric(1 + i % 48, 0));
            // Prices run from 5.00 to 50.00 in steps of 1.25. Row 50 has quantity 3 and price
            // 21.25, so its amount is 63.75.
            t->setValue(4, Value::numeric(5 + (i % 37) * 1.25, 2));
            t->setValue(5, Value::date(2460000 + i % 90));
        }
        // The writer closes the file before the work area opens the same path.
        t->close();
        in.setWorkAreas(&areas);
        areas.open(1, folder + "/lines.dbf", "lines");
        // buildReport is given no table name, so the rows it prints come from the area selected
        // here.
        areas.select(1);
        layout = parseLayout(kLayout, "bench");
    }
    ~Fixture() { areas.closeAll(); }

    std::string folder;
    Globals g;
    ProcedureRegistry reg;
    LangSettings s;
    WorkAreas areas;
    Interpreter in{g, reg, nullptr, &s};
    ReportLayout layout;
};

Fixture& fixture()
{
    // Built on the first call and kept until the program ends. The library may enter a benchmark
    // function several times while it settles the iteration count, and the table is still written
    // only once.
    static Fixture f;
    return f;
}

void BM_ReportToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string pdf = f.folder + "/lines.pdf";
    for (auto _ : state) {
        const ReportDocument doc = buildReport(f.in, f.layout);
        writeReportPdf(doc, pdf);
    }
    // Counts rows, not reports; the 1000 must match the number of rows the fixture appends.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

void BM_ReportLayOut(benchmark::State& state)
{
    Fixture& f = fixture();
    // Declared outside the loop so that the page count of the last pass can be shown as a counter.
    size_t pages = 0;
    for (auto _ : state)
        pages = buildReport(f.in, f.layout).pages.size();
    state.counters["pages"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReportLayOut)->Unit(benchmark::kMillisecond);

void BM_ReportPdfWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    // Laid out once before the loop, so the timing covers only the writing. Every pass writes the
    // same document to the same path.
    const ReportDocument doc = buildReport(f.in, f.layout);
    const std::string pdf = f.folder + "/lines.pdf";
    for (auto _ : state)
        writeReportPdf(doc, pdf);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReportPdfWrite)->Unit(benchmark::kMillisecond);

} // namespace
