// Evaluating compiled scope clauses against table rows, the hot path of the
// size-run scans, sums and replacements.
#include "runtime/expr/builtins.h"
#include "runtime/expr/data_context.h"
#include "runtime/expr/evaluator.h"
#include "runtime/store/globals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kw::rt;

namespace {

// Rows kept as fixed-width record buffers, as a table file holds them, so a
// character field is a view into the current record, which the context
// lends as the work areas do (unless told not to: the field-by-field path).
class RecordTable : public DataContext {
public:
    bool lends = true;
    struct Field {
        const char* name;
        int offset;
        int width;
    };
    // Offsets and widths must agree with the format string in the constructor: 4 + 3 + 1 + 6 + 2 =
    // 16 bytes with no gaps. NZ3 takes in both the flag character and the five-character number
    // after it. A field moved here alone would read its neighbour's bytes.
    std::vector<Field> fields{{"G_ID", 0, 4}, {"Z_ID", 4, 3}, {"ZORD", 7, 1}, {"NZ3", 8, 6}, {"NZEX", 14, 2}};
    std::vector<std::string> records;
    // Counted from 1 like a record number, so record access subtracts 1; 0 would index outside the
    // vector.
    int row = 1;

    explicit RecordTable(int rows)
    {
        const char kinds[] = {'2', '2', '2', '3', '4', '7', '9'};
        for (int i = 0; i < rows; ++i) {
            char buf[17];
            // For i = 7 this gives G007, Z02, kinds[0] = '2', a blank, "7    " and two blanks.
            // Since 50 is a multiple of 5, every G007 row is also a Z02 row: i = 7, 57, 107 and so
            // on, 100 rows in 5,000. Of those, 44 have '2' as their ZORD.
            std::snprintf(buf, sizeof buf, "G%03dZ%02d%c%c%-5d%-2s", i % 50, i % 5, kinds[i % 7], i % 11 ? ' ' : 'X',
                          i % 13, i % 17 ? "" : "E");
            // The explicit length leaves out the terminating null that the seventeenth byte of buf
            // is for, so a record is exactly its fields.
            records.emplace_back(buf, 16);
        }
    }

    uint64_t layoutStamp() const override { return 1; }
    int selectedArea() const override { return 12; }
    // The comparison is case-sensitive, here and in findField, while the clauses below are in
    // lower case: a name is found only if the evaluator passes it in capitals.
    int areaOf(std::string_view alias) const override { return alias == "ITT" ? 12 : alias == "VEN" ? 1 : 0; }
    // Area 1 has two fields without a record behind them, so their references carry no offset.
    // Those of area 12 do, which lets a reader take the text straight out of the row that state()
    // lends. A name in neither set gives nullopt.
    std::optional<FieldRef> findField(int area, std::string_view name) const override
    {
        if (area == 1) {
            if (name == "VNOTAVL" || name == "VNOSIZE")
                return FieldRef{1, name == "VNOTAVL" ? 0 : 1, 'C', 1, 0};
            return std::nullopt;
        }
        for (size_t i = 0; i < fields.size(); ++i)
            if (name == fields[i].name)
                return FieldRef{12, int(i), 'C', fields[i].width, 0, fields[i].offset};
        return std::nullopt;
    }
    bool lendsRows() const override { return lends; }
    // Lends a pointer into records, not a copy. The vector is left alone after construction, so
    // the pointer stays valid, but it shows the row that was current at the call; once row moves,
    // state has to be asked again. Whether the lent row may be used at all is what lendsRows
    // answers.
    void state(ContextState& s) const override
    {
        s.stamp = 1;
        s.selected = 12;
        const std::string& r = records[size_t(row - 1)];
        s.row = r.data();
        s.rowSize = r.size();
    }
    Value fieldValue(const FieldRef& f) const override
    {
        std::string_view v;
        fieldText(f, v);
        return Value::character(v);
    }
    // The fields of area 1 are constants, "X" for VNOTAVL and "-" for VNOSIZE. Others are cut from
    // the current record at full width, padding included, so an NZEX of "E" comes back as "E ".
    bool fieldText(const FieldRef& f, std::string_view& out) const override
    {
        if (f.area == 1) {
            out = f.index == 0 ? std::string_view("X") : std::string_view("-");
            return true;
        }
        const Field& d = fields[size_t(f.index)];
        out = std::string_view(records[size_t(row - 1)]).substr(size_t(d.offset), size_t(d.width));
        return true;
    }

    // From here on the answers are fixed or minimal, enough to satisfy the interface. The clauses
    // in these benchmarks call none of these functions; one that did would need a real answer
    // first.
    int recno(const AreaArg&) const override { return row; }
    int reccount(const AreaArg&) const override { return int(records.size()); }
    bool eof(const AreaArg&) const override { return false; }
    bool bof(const AreaArg&) const override { return false; }
    bool found(const AreaArg&) const override { return false; }
    bool deleted(const AreaArg&) const override { return false; }
    std::string alias(const AreaArg&) const override { return "ITT"; }
    int select(const AreaArg&) const override { return 12; }
    bool used(const AreaArg&) const override { return true; }
    std::string dbf(const AreaArg&) const override { return {}; }
    std::string field(int, const AreaArg&) const override { return {}; }
    int fcount(const AreaArg&) const override { return int(fields.size()); }
    int fsize(std::string_view, const AreaArg&) const override { return 0; }
    std::string order(const AreaArg&) const override { return {}; }
    std::string tag(int, const AreaArg&) const override { return {}; }
    std::string filter(const AreaArg&) const override { return {}; }
    std::string relation(int, const AreaArg&) const override { return {}; }
    std::string target(int, const AreaArg&) const override { return {}; }
    bool seek(const Value&, const AreaArg&, std::string_view) override { return false; }
    Value lookup(std::string_view, const Value&, std::string_view, std::string_view) override { return {}; }
};

// LEFT for the clause that needs it, when the built-in table lacks it.
class LeftOnly : public FunctionResolver {
public:
    const BuiltinInfo* findFunction(std::string_view name) const override
    {
        // Static, because the caller gets a pointer to it that must outlive this call. substr
        // stops at the end of the text, so a count beyond the length returns the whole text.
        static const BuiltinInfo left{"LEFT", 2, 2, [](const LangSettings&, std::span<const Value> a) {
                                          return Value::character(a[0].text().substr(0, size_t(a[1].number())));
                                      }};
        // A built-in LEFT takes precedence: this one is offered only when findBuiltin has none.
        return name == "LEFT" && !findBuiltin("LEFT") ? &left : nullptr;
    }
};

void scan(benchmark::State& state, const char* clause, bool lends = true)
{
    RecordTable table(5000);
    table.lends = lends;
    Globals g;
    // These variables share their names with fields, and the clauses tell them apart by the
    // prefix: g_id is the field, m.g_id the variable. nzf holds a field name, so &nzf in a clause
    // stands for nz3.
    g.setPublic("g_id", Value::character("G007"));
    g.setPublic("z_id", Value::character("Z02"));
    g.setPublic("nzf", Value::character("nz3"));
    LangSettings s;
    s.exact = true;
    LeftOnly left;
    Evaluator ev(g, &table, &s);
    ev.addFunctions(&left);
    // Compiled once, outside the loop, so the time is that of evaluation alone. Dividing by the
    // rows processed gives a cost per row.
    const CompiledExpr e = ev.compile(clause);
    const int rows = int(table.records.size());
    int64_t hits = 0;
    for (auto _ : state) {
        for (int r = 1; r <= rows; ++r) {
            table.row = r;
            hits += ev.condition(e);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ScopeClause(benchmark::State& state) { scan(state, "g_id=m.g_id.and.z_id=m.z_id.and.zord='2'"); }
BENCHMARK(BM_ScopeClause);

// Rows that pass the first test as well, so every comparison runs.
void BM_ScopeClauseAllTerms(benchmark::State& state) { scan(state, "zord='2'.or.g_id=m.g_id.and.z_id=m.z_id"); }
BENCHMARK(BM_ScopeClauseAllTerms);

void BM_ScopeClauseWithMacroAndFunction(benchmark::State& state)
{
    // left(&nzf,1) reads the first character of NZ3, which is 'X' when i % 11 is 0 and blank
    // otherwise. The row of i = 7 passes every term; that of i = 407 is also G007, Z02 and '2',
    // but its 'X' equals ven.vnotavl and it fails.
    scan(state, "g_id=m.g_id and z_id=m.z_id and zord='2' and left(&nzf,1)<>ven.vnotavl and "
                "left(&nzf,1)<>ven.vnosize");
}
BENCHMARK(BM_ScopeClauseWithMacroAndFunction);

// The expression is passed as text in every iteration, where scan hands over a compiled one. With
// the variable at 3 the result is 'Tagged: many'.
void BM_EvaluateText(benchmark::State& state)
{
    Globals g;
    g.setPublic("gnnumberoftagged", Value::numeric(3, 0));
    Evaluator ev(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(ev.evaluate("'Tagged: ' + iif(gnnumberoftagged > 1, 'many', 'one')"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateText);

void BM_Compile(benchmark::State& state)
{
    Globals g;
    Evaluator ev(g);
    // The evaluator has neither a table nor variables, and the result is never evaluated.
    for (auto _ : state)
        benchmark::DoNotOptimize(ev.compile("g_id=m.g_id.and.z_id=m.z_id.and.zord='2'.and.a<>''"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compile);

// The scope clause through a context that lends no rows: every field read
// is a call of its own.
void BM_ScopeClauseFieldByField(benchmark::State& state)
{
    // The same clause as BM_ScopeClause, so the difference between the two is what lending the row
    // saves.
    scan(state, "g_id=m.g_id.and.z_id=m.z_id.and.zord='2'", false);
}
BENCHMARK(BM_ScopeClauseFieldByField);

} // namespace
