// The recalculation of the size run on a large order: 5,000 item rows in 50
// blocks of 100 lines (12 sizes each) with a subtotal row per block and the
// order-total row. BM_TypedCell is what follows one typed size cell: the
// column total of its block, the row's units and price, the block's units
// and prices and the order totals (ivcoltu, ivscanner 1, ivrowtu, ivsubtu).
// BM_OrderTotal is the header totals of a save (ordertotal). BM_WholeOrder
// is every row's units and prices (ivscanner 0, ivrowtu), as a price-class
// change or the load of an open order does.
#include "core/size_run/selection_clauses.h"
#include "core/startup/startup_runtime.h"
#include "orders/orders_register.h"
#include "orders/recalc/scope_steps.h"
#include "orders/totals/order_totals.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using kw::rt::Value;

constexpr int kBlocks = 50;
constexpr int kLinesPerBlock = 100;
constexpr int kSizes = 12;

struct Fixture {
    QTemporaryDir dir;
    uint32_t typedRow = 0;

    Fixture()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::orders::registerOrders(program.registry, program.forms);
        const std::string ven = QDir(dir.path()).filePath("xxvendor.dbf").toStdString();
        auto v = kw::rt::TableFile::create(ven, {{"V_ID", 'C', 3}, {"VP_ID", 'C', 3}, {"VEMPTY_PT", 'L', 1}});
        v->appendBlank();
        v->setValue(0, Value::character("QEL"));
        v->setValue(1, Value::character("QEL"));
        v->setValue(2, Value::logical(true));
        v->close();
        kw::rt::workAreas().open(1, ven, "ven");

        std::vector<kw::rt::FieldDef> fields = {{"ZORD", 'C', 1},       {"ZSEX", 'N', 4, 1},    {"G_ID", 'C', 10},
                                                {"Z_ID", 'C', 10},      {"ZNUMS", 'N', 2},      {"SCODE", 'C', 10},
                                                {"NZTU", 'N', 8},       {"UPRICE", 'N', 10, 2}, {"NZTP", 'N', 12, 2},
                                                {"NZWP", 'N', 12, 2},   {"PT", 'C', 1},         {"ITT_SCODE", 'C', 20},
                                                {"ITT_CCODE", 'C', 10}, {"GNAMES", 'C', 30}};
        for (int i = 1; i <= kSizes; ++i)
            fields.push_back({"NZ" + std::to_string(i), 'C', 6});
        const std::string itt = QDir(dir.path()).filePath("xxitemt.dbf").toStdString();
        auto t = kw::rt::TableFile::create(itt, fields);
        const auto row = [&](const char* kind, int block, int line) {
            t->appendBlank();
            t->setValue(0, Value::character(kind));
            t->setValue(1, Value::numeric(1, 1));
            t->setValue(2, Value::character("G" + std::to_string(block)));
            t->setValue(3, Value::character("S12"));
            t->setValue(4, Value::numeric(kSizes, 0));
            t->setValue(5, Value::character("ST" + std::to_string(line)));
            if (kind[0] == '2') {
                t->setValue(7, Value::numeric(1.15 + line % 9, 2));
                for (int i = 0; i < kSizes; ++i)
                    t->setValue(14 + i, Value::character(" " + std::to_string((line + i) % 5)));
            }
        };
        for (int b = 1; b <= kBlocks; ++b) {
            for (int l = 1; l <= kLinesPerBlock; ++l)
                row("2", b, l);
            row("3", b, 0);
        }
        t->appendBlank();
        t->setValue(0, Value::character("9"));
        t->close();
        kw::rt::workAreas().open(12, itt, "itt");
        kw::core::ivforexp(true);
        // A line in the middle block, its keys loaded as the size run does.
        typedRow = (kBlocks / 2) * (kLinesPerBlock + 1) + 10;
        kw::rt::WorkArea& w = kw::rt::workAreas().at(12);
        w.go(typedRow);
        kw::core::setPublic("g_id", w.value("g_id"));
        kw::core::setPublic("z_id", w.value("z_id"));
        kw::core::setPublic("zsex", w.value("zsex"));
        kw::core::setPublic("zrecno", Value::numeric(typedRow, 0));
        kw::core::setPublic("oxdpercnt", Value::numeric(12.5, 2));
        kw::orders::ivscanner(0);
        kw::orders::ivrowtu();
    }
    ~Fixture()
    {
        kw::rt::workAreas().closeAll();
        kw::core::removeProgramRuntime();
    }
};

void BM_TypedCell(benchmark::State& state)
{
    Fixture f;
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(12);
    int n = 0;
    for (auto _ : state) {
        itt.go(f.typedRow);
        itt.replace("nz3", Value::character(" " + std::to_string(n++ % 9)));
        kw::orders::ivcoltu(3);
        itt.go(f.typedRow);
        kw::orders::ivscanner(1);
        kw::orders::ivrowtu();
        kw::orders::ivsubtu();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypedCell)->Unit(benchmark::kMillisecond);

void BM_OrderTotal(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        kw::orders::ordertotal();
    state.SetItemsProcessed(state.iterations() * kBlocks * kLinesPerBlock);
}
BENCHMARK(BM_OrderTotal)->Unit(benchmark::kMillisecond);

void BM_WholeOrder(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        kw::orders::ivscanner(0);
        kw::orders::ivrowtu();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks * kLinesPerBlock);
}
BENCHMARK(BM_WholeOrder)->Unit(benchmark::kMillisecond);

} // namespace
