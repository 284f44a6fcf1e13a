#pragma once
// Running aggregates of one group: COUNT, SUM, AVG, MIN, MAX, each over the
// values that are not null (and, with DISTINCT, over each value once).
#include "runtime/lang/sql_ast.h"
#include "runtime/value/value.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace kw::rt {

class SqlAccumulator {
public:
    // COUNT(*): one more row.
    void addRow() { count_ += 1; }
    void add(SqlAggFn fn, bool distinct, Value v);
    // The aggregate's value: COUNT 0 over no rows, the others null. Averages
    // of numbers show at least `decimals` places.
    Value result(SqlAggFn fn, int decimals) const;

private:
    double count_ = 0;
    double sum_ = 0;
    int64_t units_ = 0; // currency sums stay exact
    bool currency_ = true;
    int decimals_ = 0;
    bool any_ = false;
    Value best_;
    std::unordered_set<std::string> seen_;
};

} // namespace kw::rt
