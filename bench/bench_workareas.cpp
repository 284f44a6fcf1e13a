// Work areas on a million rows: building a tag, seeking random keys, a
// walk in tag order, and a FOR count that a tag serves against one that
// reads every row; and replaces in a table opened shared against one opened
// exclusively.
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

using namespace kw::rt;

// Times tag building, seeks, a walk in tag order and FOR counts on one table of a million rows,
// and replaces on a small table of its own. The large table stays open in area 1 of the shared
// fixture, and its tags and current order carry over from one benchmark to the next. Benchmarks
// that rely on a tag therefore build it if it is missing and set the order themselves, so each can
// run alone.
constexpr uint32_t kRows = 1'000'000;

std::string key(uint32_t i)
{
    char buf[16];
    // The product wraps at 32 bits and scatters neighbouring rows: row 0 gives K000000000, row 1
    // K654435747. The result depends only on the row number, so a seek can compute a stored key
    // again.
    std::snprintf(buf, sizeof buf, "K%09u", (i * 2654435761u) % 1'000'000'007u);
    return buf;
}

// One table for the whole run, written once.
struct Fixture {
    // Declared before the areas so that it is destroyed after them: the table is let go before its
    // folder is deleted.
    QTemporaryDir dir;
    std::string path;
    WorkAreas areas;
    Fixture()
    {
        path = QDir(dir.path()).filePath("big.dbf").toStdString();
        auto t = TableFile::create(path, {{"ID", 'C', 10}, {"CODE", 'C', 4}, {"AMOUNT", 'N', 10, 2}});
        for (uint32_t i = 0; i < kRows; ++i) {
            t->appendBlank();
            t->setValue(0, Value::character(key(i)));
            // Every hundredth row is RARE, 10,000 in all.
            t->setValue(1, Value::character(i % 100 == 0 ? "RARE" : "MOST"));
            t->setValue(2, Value::numeric(i % 1000, 2));
        }
        t->close();
        areas.open(1, path);
    }
    WorkArea& area() { return areas.at(1); }
};

Fixture& fixture()
{
    // Built on the first call, which each benchmark makes before its timing loop.
    static Fixture f;
    return f;
}

void BM_BuildTag(benchmark::State& state)
{
    WorkArea& a = fixture().area();
    for (auto _ : state)
        a.indexOn("ID", "id");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuildTag)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SeekRandom(benchmark::State& state)
{
    WorkArea& a = fixture().area();
    if (!a.findTag("id"))
        a.indexOn("ID", "id");
    a.setOrder("id");
    // The fixed seed gives the same keys in each run, and row numbers below kRows make every key
    // one that was stored.
    std::mt19937 rng(42);
    std::vector<Value> keys;
    for (int i = 0; i < 100'000; ++i)
        keys.push_back(Value::character(key(rng() % kRows)));
    size_t found = 0;
    for (auto _ : state)
        for (const Value& k : keys)
            found += a.seek(k);
    // Each iteration must find all 100,000 keys; a single miss fails the run.
    if (found != keys.size() * state.iterations())
        state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_SeekRandom)->Unit(benchmark::kMillisecond);

void BM_CountServedByTag(benchmark::State& state)
{
    WorkArea& a = fixture().area();
    if (!a.findTag("code"))
        a.indexOn("CODE", "code");
    // With no order set, the tag can come into use only through the FOR condition, which compares
    // the tag's own expression.
    a.setOrder("");
    for (auto _ : state)
        benchmark::DoNotOptimize(countRows(a, ScanScope::forRows("CODE = 'RARE'")));
}
BENCHMARK(BM_CountServedByTag)->Unit(benchmark::kMillisecond);

void BM_CountReadingEveryRow(benchmark::State& state)
{
    WorkArea& a = fixture().area();
    a.setOrder("");
    // CODE is four wide, so this selects the same 10,000 rows, but the expression is no longer the
    // one the code tag is built on.
    for (auto _ : state)
        benchmark::DoNotOptimize(countRows(a, ScanScope::forRows("LEFT(CODE, 4) = 'RARE'")));
}
BENCHMARK(BM_CountReadingEveryRow)->Unit(benchmark::kMillisecond);

void BM_SkipInTagOrder(benchmark::State& state)
{
    WorkArea& a = fixture().area();
    if (!a.findTag("id"))
        a.indexOn("ID", "id");
    a.setOrder("id");
    int64_t rows = 0;
    for (auto _ : state)
        for (a.goTop(); !a.eof(); a.skip(1))
            ++rows;
    // Each pass must visit every row once.
    if (rows != state.iterations() * int64_t{kRows})
        state.SkipWithError("the walk missed rows");
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_SkipInTagOrder)->Unit(benchmark::kMillisecond);

// Each replace of a shared table locks its row, reads it again, writes it
// at once and moves the file's stamp on; an exclusive one only buffers.
void BM_ReplaceEachRow(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string path = QDir(f.dir.path()).filePath("small.dbf").toStdString();
    {
        // The block ends the table object before the file is opened again below, which matters for
        // the exclusive mode.
        auto t = TableFile::create(path, {{"ID", 'C', 10}, {"AMOUNT", 'N', 10, 2}});
        for (uint32_t i = 0; i < 10'000; ++i) {
            t->appendBlank();
            t->setValue(0, Value::character(key(i)));
        }
    }
    WorkAreas areas;
    AreaOpenOptions o;
    o.mode = state.range(0) ? OpenMode::Shared : OpenMode::Exclusive;
    WorkArea& a = areas.open(1, path, "small", o);
    // Looked up once, so that the timed loop does not search for the name.
    const int amount = a.fieldIndex("AMOUNT");
    int64_t rows = 0;
    for (auto _ : state)
        for (a.goTop(); !a.eof(); a.skip(1), ++rows)
            a.replace(amount, Value::numeric(static_cast<double>(rows % 1000), 2));
    // Closing comes after the loop, so writing it still has to do is not in the time.
    areas.closeAll();
    state.SetItemsProcessed(rows);
    state.SetLabel(state.range(0) ? "shared" : "exclusive");
}
BENCHMARK(BM_ReplaceEachRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
