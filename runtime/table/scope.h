#pragma once
// Scopes and the bulk commands over a work area: ALL, NEXT n, REST,
// RECORD n with FOR and WHILE; LOCATE and CONTINUE; COUNT, SUM, AVERAGE,
// REPLACE, DELETE, RECALL and SCAN with a body.
//
// Rows are visited in the order in force, hidden rows (deleted under SET
// DELETED, filtered out) skipped, relations followed at every row. The list
// of rows is taken before the first one is visited, so a command that
// changes the key of the controlling order neither skips nor repeats rows.
// A FOR condition of the form `<key expression> <op> <constant>` is served
// by a tag with that key when the scope is ALL: only the rows the tag offers
// are read (and each still has to meet the whole condition).
#include "runtime/table/scope_clause.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/work_area.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {

struct ScanScope {
    enum class Range { Default, All, Next, Record, Rest };
    Range range = Range::Default;
    uint32_t count = 0; // NEXT n, RECORD n
    BoundExpr forCondition;
    BoundExpr whileCondition;

    static ScanScope all(BoundExpr forCond = {}) { return {Range::All, 0, std::move(forCond), {}}; }
    static ScanScope next(uint32_t n, BoundExpr forCond = {}) { return {Range::Next, n, std::move(forCond), {}}; }
    static ScanScope rest(BoundExpr forCond = {}, BoundExpr whileCond = {})
    {
        return {Range::Rest, 0, std::move(forCond), std::move(whileCond)};
    }
    static ScanScope record(uint32_t n) { return {Range::Record, n, {}, {}}; }
    static ScanScope forRows(BoundExpr forCond) { return {Range::Default, 0, std::move(forCond), {}}; }
};

// A scope clause as a stored command text holds it ("NEXT 1 FOR ...").
ScanScope scanScope(const ScopeClause& clause);
inline ScanScope scanScope(std::string_view clauseText) { return scanScope(parseScope(clauseText)); }

// How a command reads its scope when none is given: ALL (COUNT, SUM,
// LOCATE, SCAN, COPY) or the current row (REPLACE, DELETE, RECALL) - both
// become ALL with a FOR condition and REST with a WHILE condition.
enum class DefaultScope { All, CurrentRow };

// Runs the body on every row of the scope that meets the FOR condition; the
// body returns false to leave the loop. Returns the number of rows it ran on.
// Afterwards the pointer is at the end of the file when the rows ran out,
// else on the row where the walk stopped.
uint32_t scanRows(WorkArea& area, const ScanScope& scope, const std::function<bool()>& body,
                  DefaultScope def = DefaultScope::All);

uint32_t countRows(WorkArea& area, const ScanScope& scope);
// ALL, for a body that reads and writes only this area's own fields: the
// rows and their order are scanRows', but the children of the area's
// relations are not moved along at every row; they follow where the walk
// ends (the end of the file, or the row where the body returned false). An
// area with a filter is walked as scanRows walks it.
uint32_t scanOwnRows(WorkArea& area, const std::function<bool()>& body);
// The same with a scope: the relations stay put only for ALL (or a FOR
// alone) whose FOR condition reads nothing but this area's fields and
// variables (no call, no macro, no other alias); any other scope is walked
// as scanRows walks it.
uint32_t scanOwnRows(WorkArea& area, const ScanScope& scope, const std::function<bool()>& body);
// SUM / AVERAGE of each expression over the rows.
std::vector<Value> sumRows(WorkArea& area, const std::vector<BoundExpr>& expressions, const ScanScope& scope);
std::vector<Value> averageRows(WorkArea& area, const std::vector<BoundExpr>& expressions, const ScanScope& scope);

// One `field WITH expression` of REPLACE; a value stands for itself.
struct ReplaceItem {
    std::string field;
    BoundExpr expression;
    std::optional<Value> value;
};
uint32_t replaceRows(WorkArea& area, const std::vector<ReplaceItem>& items, const ScanScope& scope);
uint32_t deleteRows(WorkArea& area, const ScanScope& scope);
uint32_t recallRows(WorkArea& area, const ScanScope& scope);

// LOCATE: the first row of the scope that meets the FOR condition; FOUND()
// tells. CONTINUE goes on from the row after it with the same conditions.
bool locate(WorkArea& area, const ScanScope& scope);
bool continueLocate(WorkArea& area);

// How many rows the last scan read (for benchmarks and tests of the
// tag-served path).
uint64_t rowsReadByLastScan();

} // namespace kw::rt
