// The inbox import of a large catalog: a received table of catalog lines
// taken into the vendor's catalog by key (half the rows matching, half new)
// and a price file replacing every row, each through importall on the demo
// installation.
#include "comm/import/import_all.h"
#include "bench/demo_install.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/scripted_ui.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using kw::rt::Value;

// The order matters: writeCatalog sets values by position, 0 for X_ID to 6 for XLAV, and leaves
// DFLAG and LIN_UPDATE as appendBlank made them. The catalog and the price benchmark both use this
// layout.
std::vector<kw::rt::FieldDef> catalogFields()
{
    auto f = [](const char* n, char t, int w, int d = 0) {
        kw::rt::FieldDef x;
        x.name = n;
        x.type = t;
        x.width = w;
        x.decimals = d;
        return x;
    };
    return {f("X_ID", 'C', 10), f("C_ID", 'C', 10),     f("SCODE", 'C', 10),
            f("CCODE", 'C', 6), f("LIN_DESC", 'C', 40), f("PRICE", 'N', 10, 2),
            f("XLAV", 'L', 1),  f("DFLAG", 'L', 1),     f("LIN_UPDATE", 'L', 1)};
}

// Writes the lines numbered from to from + rows - 1. X_ID is built from the line number alone, so
// two files share exactly the keys where their ranges overlap; the customer and style codes repeat
// every 500 and 9,000 lines.
void writeCatalog(const std::string& path, int from, int rows)
{
    auto t = kw::rt::TableFile::create(path, catalogFields());
    char id[16];
    for (int i = from; i < from + rows; ++i) {
        t->appendBlank();
        std::snprintf(id, sizeof id, "X%09d", i);
        t->setValue(0, Value::character(id));
        t->setValue(1, Value::character("C" + std::to_string(i % 500)));
        t->setValue(2, Value::character("S" + std::to_string(i % 9000)));
        t->setValue(3, Value::character("BLK"));
        t->setValue(4, Value::character("Catalog line " + std::to_string(i)));
        t->setValue(5, Value::numeric(10 + i % 100, 2));
        t->setValue(6, Value::logical(i % 3 == 0));
    }
    t->flush();
    t->close();
}

// The demo installation in a scratch folder with the program's runtime.
class Installation {
public:
    Installation()
    {
        home_ = dir_.path().toStdString();
        kw::bench::startDemoProgram(dir_.path());
        // The vendor table has to be open before its row can be changed through the work area on
        // the next line.
        kw::core::openArea(kw::core::kVendorArea);
        kw::rt::workAreas().at(kw::core::kVendorArea).replace("VIMP_DSF", Value::character(""));
        kw::core::setPublic("avc_path", Value::character(kw::core::vc_id_path()));
    }
    ~Installation()
    {
        // The runtime is taken down here while the scratch folder still exists; dir_ is a member
        // and is removed only after this body.
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
    }
    std::string at(const std::string& rel) const { return home_ + "/" + rel; }
    // Leaves a single import rule in force: the rules already in the table are marked deleted and
    // one is appended for the given work area. An empty key goes with a table that is replaced
    // whole. Call it before importall; the table is opened exclusively and closed again at the
    // end.
    void rules(int area, const char* key, bool newRows)
    {
        auto t = kw::rt::TableFile::open(at("data/QEL/XXIMPORT.dbf"), kw::rt::OpenMode::Exclusive);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            t->setDeleted(true);
        }
        t->appendBlank();
        // Has to match the extension of the file put into the inbox, CATALOG.004 or PRICES.018.
        // Any area but 4 gets "018", so a third kind of import needs its own case here.
        t->setValue(t->fieldIndex("IMP_FEXT"), Value::character(area == 4 ? "004" : "018"));
        t->setValue(t->fieldIndex("IMP_KW"), Value::numeric(1, 0));
        t->setValue(t->fieldIndex("IMP_WAN"), Value::numeric(area, 0));
        t->setValue(t->fieldIndex("IMP_DESC"), Value::character("Catalog"));
        t->setValue(t->fieldIndex("IMP_NEWREC"), Value::logical(newRows));
        t->setValue(t->fieldIndex("IMP_KEY1"), Value::character(key));
        t->flush();
        t->close();
    }

private:
    QTemporaryDir dir_;
    std::string home_;
};

// Each iteration: the catalog of `rows` lines as it was, the received file
// in the inbox (rows/2 .. rows*3/2: half update, half new), one import.
void BM_ImportCatalogByKey(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Each row count gets an installation of its own, so the run with 100,000 lines does not start
    // from what the one with 10,000 left behind.
    Installation inst;
    inst.rules(4, "X_ID", true);
    const std::string master = inst.at("catalog_master.dbf");
    const std::string incoming = inst.at("incoming_master.dbf");
    writeCatalog(master, 0, rows);
    writeCatalog(incoming, rows / 2, rows);
    for (auto _ : state) {
        state.PauseTiming();
        // The index belongs to the table as the last import left it and would not fit the copy put
        // in its place. remove() does not mind a missing file, so the first iteration needs no
        // special case.
        fs::remove(inst.at("data/QEL/xxlines.cdx"));
        fs::copy_file(master, inst.at("data/QEL/xxlines.dbf"), fs::copy_options::overwrite_existing);
        // Put back for every import, whether or not the one before left a file there, so that each
        // iteration has the same work to do.
        fs::copy_file(incoming, inst.at("data/QEL/inbox/CATALOG.004"), fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        kw::comm::importall(false, false);
    }
    // Half the received lines matched, half were appended.
    auto t = kw::rt::TableFile::open(inst.at("data/QEL/xxlines.dbf"), kw::rt::OpenMode::Shared, true);
    // For 10,000 rows the count must be 15,000. Matching lines appended instead of updated would
    // make it 20,000, and new lines left out would keep it at 10,000. The check sees the result of
    // the last iteration.
    if (t->recordCount() != static_cast<uint32_t>(rows + rows / 2))
        state.SkipWithError("the catalog does not hold the lines it should");
    state.SetItemsProcessed(state.iterations() * rows);
}
// The count is fixed at three, so the library does not repeat the slow imports until a minimum
// time is reached.
BENCHMARK(BM_ImportCatalogByKey)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration: a price table of `rows` rows replaced whole by a received one.
void BM_ImportPricesReplacingAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Installation inst;
    inst.rules(18, "", false);
    const std::string master = inst.at("prices_master.dbf");
    const std::string incoming = inst.at("incoming_prices.dbf");
    writeCatalog(master, 0, rows);
    writeCatalog(incoming, 0, rows);
    for (auto _ : state) {
        state.PauseTiming();
        // As in the catalog benchmark, the old index goes before the table under it is exchanged,
        // and only the import itself is timed.
        fs::remove(inst.at("data/QEL/xxprices.cdx"));
        fs::copy_file(master, inst.at("data/QEL/xxprices.dbf"), fs::copy_options::overwrite_existing);
        fs::copy_file(incoming, inst.at("data/QEL/inbox/PRICES.018"), fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        kw::comm::importall(false, false);
    }
    auto t = kw::rt::TableFile::open(inst.at("data/QEL/xxprices.dbf"), kw::rt::OpenMode::Shared, true);
    if (t->recordCount() != static_cast<uint32_t>(rows))
        state.SkipWithError("the prices were not replaced");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ImportPricesReplacingAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
