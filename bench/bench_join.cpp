// Joins: 20,000 order rows with 2,000 customer rows on the customer key,
// grouped, as an inner and as left joins, with the customers indexed by the
// query itself and by a tag; and an IN sub-query. Goal: each join under
// 30 ms. The two tables are left at $TMPDIR/kwanta_bench_orders.dbf and
// kwanta_bench_customers.dbf for bench/sqlite_join.py, which runs the same
// queries in SQLite.
#include "runtime/expr/settings.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/table_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace kw::rt;

namespace {

constexpr uint32_t kOrders = 20'000;
constexpr uint32_t kCustomers = 2'000;
// Orders name 2,100 customer keys: a hundred of them have no customer row.
constexpr uint32_t kOrderKeys = 2'100;

FieldDef field(const char* name, char type, int width = 0, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

std::string benchDir()
{
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

std::string customerKey(uint32_t n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "C%05u", n);
    return buf;
}

void fillOrders(TableFile& t)
{
    for (uint32_t i = 0; i < kOrders; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "O%07u", i);
        t.appendBlank();
        t.setValue(0, Value::character(id));
        t.setValue(1, Value::character(customerKey(static_cast<uint32_t>((uint64_t{i} * 7919u) % kOrderKeys))));
        t.setValue(2, Value::numeric(i % 12 + 1, 0));
        t.setValue(3, Value::numeric((i % 1000) + 0.25, 2));
    }
    t.commit();
}

void fillCustomers(TableFile& t)
{
    for (uint32_t i = 0; i < kCustomers; ++i) {
        char region[8];
        std::snprintf(region, sizeof region, "R%03u", i % 50);
        t.appendBlank();
        t.setValue(0, Value::character(customerKey(i)));
        t.setValue(1, Value::character(region));
        t.setValue(2, Value::character("Customer " + std::to_string(i)));
    }
    t.commit();
}

const std::vector<FieldDef> kOrderFields = {field("O_ID", 'C', 8), field("CUST", 'C', 6), field("QTY", 'N', 4),
                                            field("AMOUNT", 'N', 10, 2)};
const std::vector<FieldDef> kCustomerFields = {field("CUST", 'C', 6), field("REGION", 'C', 4), field("NAME", 'C', 30)};

// The tables in memory in work areas (customers twice: once with a tag on
// the key), and the same rows in files for the comparison with SQLite.
struct JoinTables {
    Globals g;
    WorkAreas areas;
    Evaluator ev{g, &areas.data(), &settings()};

    JoinTables()
    {
        areas.setLanguage(&g);
        auto orders = TableFile::createInMemory(kOrderFields);
        fillOrders(*orders);
        areas.attach(1, std::move(orders), "orders");
        auto customers = TableFile::createInMemory(kCustomerFields);
        fillCustomers(*customers);
        areas.attach(2, std::move(customers), "customers");
        auto tagged = TableFile::createInMemory(kCustomerFields);
        fillCustomers(*tagged);
        WorkArea& a = areas.attach(3, std::move(tagged), "custtag");
        a.indexOn("CUST", "cust");
        a.setOrder("");

        auto of = TableFile::create(benchDir() + "/kwanta_bench_orders.dbf", kOrderFields);
        fillOrders(*of);
        of->close();
        auto cf = TableFile::create(benchDir() + "/kwanta_bench_customers.dbf", kCustomerFields);
        fillCustomers(*cf);
        cf->close();
    }
    static JoinTables& get()
    {
        static JoinTables t;
        return t;
    }
};

void run(benchmark::State& state, const std::string& q, int expected)
{
    JoinTables& t = JoinTables::get();
    for (auto _ : state) {
        const int n = runSelect(q, t.ev, t.areas);
        if (n != expected)
            state.SkipWithError(("unexpected row count " + std::to_string(n)).c_str());
        benchmark::DoNotOptimize(n);
    }
}

// The queries bench/sqlite_join.py runs too (without INTO).
const char* const kInner = "SELECT c.region, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o "
                           "INNER JOIN customers c ON o.cust = c.cust GROUP BY c.region";
const char* const kLeft = "SELECT c.region, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o "
                          "LEFT JOIN customers c ON o.cust = c.cust GROUP BY c.region";
const char* const kLeftFromCustomers = "SELECT c.cust, COUNT(o.o_id) AS n, SUM(o.amount) AS total FROM customers c "
                                       "LEFT JOIN orders o ON o.cust = c.cust GROUP BY c.cust";
const char* const kInSubquery =
    "SELECT o.o_id FROM orders o WHERE o.cust IN (SELECT cust FROM customers WHERE region = 'R007')";

std::string into(const char* q) { return std::string(q) + " INTO CURSOR r"; }

void BM_InnerJoinGrouped(benchmark::State& state) { run(state, into(kInner), 50); }
BENCHMARK(BM_InnerJoinGrouped)->Unit(benchmark::kMillisecond);

void BM_LeftJoinGrouped(benchmark::State& state) { run(state, into(kLeft), 51); }
BENCHMARK(BM_LeftJoinGrouped)->Unit(benchmark::kMillisecond);

void BM_LeftJoinFromCustomers(benchmark::State& state) { run(state, into(kLeftFromCustomers), 2000); }
BENCHMARK(BM_LeftJoinFromCustomers)->Unit(benchmark::kMillisecond);

void BM_InnerJoinByTag(benchmark::State& state)
{
    std::string q = into(kInner);
    q.replace(q.find("customers c"), 11, "custtag c");
    run(state, q, 50);
}
BENCHMARK(BM_InnerJoinByTag)->Unit(benchmark::kMillisecond);

void BM_InSubquery(benchmark::State& state)
{
    // Region R007 holds 40 customers; each key is on nine or ten orders.
    JoinTables& t = JoinTables::get();
    const int expected = runSelect(into(kInSubquery), t.ev, t.areas);
    run(state, into(kInSubquery), expected);
    state.counters["rows"] = expected;
}
BENCHMARK(BM_InSubquery)->Unit(benchmark::kMillisecond);

} // namespace
