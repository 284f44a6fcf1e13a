// The table engine on a million rows of ten mixed fields, the figures that
// bench/sqlite_engine.py sets beside SQLite's on the same rows: a scan that
// decodes every field, a count whose filter reads two fields, a tag built on
// a C 10 key, the 50 rows an index finds fetched into a cursor, and a count
// through LEFT() that reads every row. The table stays at
// $TMPDIR/kwanta_bench_engine.dbf and is reused by the next run.
#include "runtime/expr/settings.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/scope.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kw::rt;

namespace {

constexpr uint32_t kRows = 1'000'000;
constexpr uint32_t kNames = kRows / 50; // every name on 50 rows

std::string benchDir()
{
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

FieldDef field(const char* name, char type, int width = 0, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

std::vector<FieldDef> mixedFields()
{
    return {field("CODE", 'C', 10), field("NAME", 'C', 30),   field("AMOUNT", 'N', 10, 2), field("QTY", 'N', 6),
            field("DAY", 'D'),      field("OPEN", 'L'),       field("COUNT", 'I'),         field("PRICE", 'Y'),
            field("STAMP", 'T'),    field("RATIO", 'B', 0, 3)};
}

// Unique codes in no particular order, so that a tag build sorts.
std::string code(uint32_t i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "K%09u", static_cast<uint32_t>((uint64_t{i} * 2654435761u) % 1'000'000'007u));
    return buf;
}

std::string name(uint32_t i) { return "Customer number " + std::to_string(i % kNames); }

const std::string& tablePath()
{
    static const std::string path = [] {
        const std::string p = benchDir() + "/kwanta_bench_engine.dbf";
        if (std::filesystem::exists(p)) {
            auto t = TableFile::open(p, OpenMode::Shared, true);
            if (t->recordCount() == kRows && t->fieldCount() == 10)
                return p;
        }
        auto t = TableFile::create(p, mixedFields());
        const int32_t jd = julianFromYmd(2026, 1, 1);
        for (uint32_t i = 0; i < kRows; ++i) {
            t->appendBlank();
            t->setValue(0, Value::character(code(i)));
            t->setValue(1, Value::character(name(i)));
            t->setValue(2, Value::numeric((i % 100000) / 100.0, 2));
            t->setValue(3, Value::numeric(i % 1000, 0));
            t->setValue(4, Value::date(jd + int32_t(i % 365)));
            t->setValue(5, Value::logical(i % 2 == 0));
            t->setValue(6, Value::integer(int32_t(i)));
            t->setValue(7, Value::currency(int64_t(i) * 125));
            t->setValue(8, Value::dateTime((int64_t(jd) + i % 365) * kMsPerDay + (i % 86400) * 1000));
            t->setValue(9, Value::numeric(i / 7.0, 3));
        }
        t->close();
        return p;
    }();
    return path;
}

// Every field of every row, as values a caller keeps (texts copied).
void BM_ScanDecode(benchmark::State& state)
{
    const std::string& path = tablePath();
    for (auto _ : state) {
        auto t = TableFile::open(path, OpenMode::Shared, true);
        const int fields = t->fieldCount();
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            for (int i = 0; i < fields; ++i) {
                Value v = t->value(i);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_ScanDecode)->Unit(benchmark::kMillisecond);

// Every field of every row, as a scan's expressions read them (texts lent
// by the row).
void BM_ScanDecodeViews(benchmark::State& state)
{
    const std::string& path = tablePath();
    for (auto _ : state) {
        auto t = TableFile::open(path, OpenMode::Shared, true);
        const int fields = t->fieldCount();
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            for (int i = 0; i < fields; ++i) {
                Value v = t->fieldView(i);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_ScanDecodeViews)->Unit(benchmark::kMillisecond);

struct Areas {
    Globals g;
    WorkAreas areas;
    Evaluator ev{g, &areas.data(), &settings()};
    Areas()
    {
        areas.setLanguage(&g);
        areas.open(1, tablePath(), "big");
    }
    WorkArea& area() { return areas.at(1); }
    static Areas& get()
    {
        static Areas a;
        return a;
    }
};

void BM_CountTwoFields(benchmark::State& state)
{
    WorkArea& a = Areas::get().area();
    a.setOrder("");
    uint32_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = countRows(a, ScanScope::forRows("QTY > 500 .AND. OPEN")));
    if (n != 249'000)
        state.SkipWithError(("unexpected count " + std::to_string(n)).c_str());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_CountTwoFields)->Unit(benchmark::kMillisecond);

void BM_CountLeft(benchmark::State& state)
{
    WorkArea& a = Areas::get().area();
    a.setOrder("");
    const std::string cond = "LEFT(CODE, 8) = '" + code(4321).substr(0, 8) + "'";
    uint32_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = countRows(a, ScanScope::forRows(BoundExpr(cond))));
    if (n < 1)
        state.SkipWithError("the count found nothing");
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_CountLeft)->Unit(benchmark::kMillisecond);

void BM_BuildTag(benchmark::State& state)
{
    WorkArea& a = Areas::get().area();
    for (auto _ : state)
        a.indexOn("CODE", "code");
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_BuildTag)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QueryByTag(benchmark::State& state)
{
    Areas& s = Areas::get();
    WorkArea& a = s.area();
    if (!a.findTag("name"))
        a.indexOn("NAME", "name");
    a.setOrder("");
    const std::string q = "SELECT * FROM big WHERE name = '" + name(4321) + "' INTO CURSOR hits";
    for (auto _ : state) {
        const int n = runSelect(q, s.ev, s.areas);
        if (n != 50)
            state.SkipWithError(("unexpected row count " + std::to_string(n)).c_str());
    }
}
BENCHMARK(BM_QueryByTag)->Unit(benchmark::kMicrosecond);

} // namespace
