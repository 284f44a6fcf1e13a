// Queries: a grouped count over a million rows, and an equality that returns
// 100 of them, once read in full and once served by an index tag. Goal: the
// tag-served query at least a hundred times faster than the full read.
#include "runtime/expr/settings.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/table_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace kw::rt;

namespace {

constexpr uint32_t kRows = 1'000'000;
constexpr uint32_t kKeys = kRows / 100; // every key on 100 rows

FieldDef field(const char* name, char type, int width = 0, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

std::string key(uint32_t n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "K%07u", n);
    return buf;
}

// One million rows in a cursor: GRP with 1,000 values, KEY (tagged) and
// KEY2 (not tagged) with the same 10,000 values, QTY.
struct BigTable {
    Globals g;
    WorkAreas areas;
    Evaluator ev{g, &areas.data(), &settings()};

    BigTable()
    {
        areas.setLanguage(&g);
        auto t = TableFile::createInMemory(
            {field("GRP", 'C', 4), field("KEY", 'C', 8), field("KEY2", 'C', 8), field("QTY", 'N', 6)});
        for (uint32_t i = 0; i < kRows; ++i) {
            t->appendBlank();
            char grp[8];
            std::snprintf(grp, sizeof grp, "G%03u", i % 1000);
            t->setValue(0, Value::character(grp));
            const std::string k = key(static_cast<uint32_t>((uint64_t{i} * 7919u) % kKeys));
            t->setValue(1, Value::character(k));
            t->setValue(2, Value::character(k));
            t->setValue(3, Value::numeric(i % 1000, 0));
        }
        t->commit();
        WorkArea& a = areas.attach(1, std::move(t), "big");
        a.indexOn("KEY", "key");
        a.setOrder("");
    }
    static BigTable& get()
    {
        static BigTable b;
        return b;
    }
};

void run(benchmark::State& state, const std::string& q, int expected)
{
    BigTable& b = BigTable::get();
    for (auto _ : state) {
        const int n = runSelect(q, b.ev, b.areas);
        if (n != expected)
            state.SkipWithError(("unexpected row count " + std::to_string(n)).c_str());
        benchmark::DoNotOptimize(n);
    }
}

void BM_GroupedCount(benchmark::State& state)
{
    run(state, "SELECT grp, COUNT(*) FROM big GROUP BY grp INTO CURSOR counts", 1000);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_GroupedCount)->Unit(benchmark::kMillisecond);

void BM_EqualityFullRead(benchmark::State& state)
{
    run(state, "SELECT key2, qty FROM big WHERE key2 = '" + key(4321) + "' INTO CURSOR hits", 100);
}
BENCHMARK(BM_EqualityFullRead)->Unit(benchmark::kMillisecond);

void BM_EqualityByTag(benchmark::State& state)
{
    run(state, "SELECT key, qty FROM big WHERE key = '" + key(4321) + "' INTO CURSOR hits", 100);
}
BENCHMARK(BM_EqualityByTag)->Unit(benchmark::kMicrosecond);

} // namespace
