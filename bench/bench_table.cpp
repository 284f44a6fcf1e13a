// Table engine hot paths: a full decoding scan, appending rows, packing.
// The scanned table is left at $TMPDIR/kwanta_bench_table.dbf so that other
// readers can be timed on the same file (see bench/README.md).
#include "runtime/table/table_file.h"
#include "runtime/value/date.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kw::rt;

namespace {

// Times three jobs of TableFile on rows with the same ten fields: decoding every value, appending,
// and packing. appendRows fills the tables for all three, so they work on the same row contents.
// The scan table is made once per process and kept on disk, while the append and pack files are
// removed after their timing loops.
constexpr uint32_t kRows = 200'000;

std::string benchDir()
{
    // An empty TMPDIR counts as unset; otherwise the paths built from it would start at the root
    // folder.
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

// Ten mixed fields, as an order line or a customer row has them.
std::vector<FieldDef> mixedFields()
{
    // The order is fixed: appendRows sets these fields by position, 0 to 9, and BM_Pack adds its
    // memo field as number 10.
    return {field("CODE", 'C', 10), field("NAME", 'C', 30),   field("AMOUNT", 'N', 10, 2), field("QTY", 'N', 6),
            field("DAY", 'D'),      field("OPEN", 'L'),       field("COUNT", 'I'),         field("PRICE", 'Y'),
            field("STAMP", 'T'),    field("RATIO", 'B', 0, 3)};
}

void appendRows(TableFile& t, uint32_t rows)
{
    const int32_t jd = julianFromYmd(2026, 1, 1);
    for (uint32_t i = 0; i < rows; ++i) {
        t.appendBlank();
        t.setValue(0, Value::character("K" + std::to_string(i)));
        t.setValue(1, Value::character("Customer number " + std::to_string(i % 977)));
        // Wraps at 100,000 so that the amount stays within 999.99: row 12,345 gets 123.45.
        t.setValue(2, Value::numeric((i % 100000) / 100.0, 2));
        t.setValue(3, Value::numeric(i % 1000, 0));
        t.setValue(4, Value::date(jd + int32_t(i % 365)));
        t.setValue(5, Value::logical(i % 2 == 0));
        t.setValue(6, Value::integer(int32_t(i)));
        t.setValue(7, Value::currency(int64_t(i) * 125));
        // The day number is widened to 64 bits before it is multiplied into milliseconds. Row
        // 90,000 falls 210 days after the first date, at 3,600 seconds past midnight.
        t.setValue(8, Value::dateTime((int64_t(jd) + i % 365) * kMsPerDay + (i % 86400) * 1000));
        t.setValue(9, Value::numeric(i / 7.0, 3));
    }
    t.commit();
}

const std::string& scanTable()
{
    // The static's initialiser runs on the first call only, so repeated calls of the benchmark
    // reuse the finished file.
    static const std::string path = [] {
        const std::string p = benchDir() + "/kwanta_bench_table.dbf";
        auto t = TableFile::create(p, mixedFields());
        appendRows(*t, kRows);
        t->close();
        return p;
    }();
    return path;
}

void BM_ScanDecode(benchmark::State& state)
{
    const std::string& path = scanTable();
    for (auto _ : state) {
        // Opened anew in each iteration, so the cost of opening is part of the scan's time.
        auto t = TableFile::open(path, OpenMode::Shared, true);
        const int fields = t->fieldCount();
        // Record numbers start at 1, field positions at 0.
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            for (int i = 0; i < fields; ++i) {
                Value v = t->value(i);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
    state.SetLabel("rows/s = items_per_second");
}
BENCHMARK(BM_ScanDecode)->Unit(benchmark::kMillisecond);

void BM_Append(benchmark::State& state)
{
    const std::string path = benchDir() + "/kwanta_bench_append.dbf";
    for (auto _ : state) {
        // Creating, filling, committing and closing are all timed.
        auto t = TableFile::create(path, mixedFields());
        appendRows(*t, kRows);
        t->close();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
    std::filesystem::remove(path);
}
BENCHMARK(BM_Append)->Unit(benchmark::kMillisecond);

void BM_Pack(benchmark::State& state)
{
    // A third of the rows deleted, and a memo on every row.
    const std::string master = benchDir() + "/kwanta_bench_pack_master.dbf";
    const std::string masterMemo = benchDir() + "/kwanta_bench_pack_master.fpt";
    {
        auto fields = mixedFields();
        fields.push_back(field("NOTES", 'M'));
        auto t = TableFile::create(master, fields);
        appendRows(*t, kRows);
        for (uint32_t n = 1; n <= kRows; ++n) {
            t->go(n);
            t->setValue(10, Value::character("note for row " + std::to_string(n)));
            // Marks rows 3, 6, 9 and so on: 66,666 of the 200,000.
            t->setDeleted(n % 3 == 0);
        }
        t->close();
    }
    const std::string path = benchDir() + "/kwanta_bench_pack.dbf";
    const std::string memo = benchDir() + "/kwanta_bench_pack.fpt";
    for (auto _ : state) {
        state.PauseTiming();
        // Packing uses up the deleted rows, so each iteration needs a fresh copy of the table and
        // its memo file, made while the clock is stopped.
        std::filesystem::copy_file(master, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(masterMemo, memo, std::filesystem::copy_options::overwrite_existing);
        auto t = TableFile::open(path);
        state.ResumeTiming();
        t->pack();
        t->close();
    }
    // Counts the rows before packing, deleted ones included.
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
    for (const auto& p : {master, masterMemo, path, memo})
        std::filesystem::remove(p);
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

} // namespace
