#pragma once
// Runs SELECT statements: FROM tables joined in their order, each table's
// rows offered by an index tag on an equality's key, else by an index the
// query builds once over the table for an equality with the tables before
// it, else read in full; WHERE, grouping with the platform's
// relaxed rule (a column that is neither grouped nor aggregated takes the
// group's last row), HAVING, DISTINCT, ORDER BY, and the destination.
#include "runtime/expr/evaluator.h"
#include "runtime/lang/sql_ast.h"
#include "runtime/lang/sql_source.h"
#include "runtime/table/work_area.h"
#include "runtime/value/error_numbers.h"

#include <string_view>

namespace kw::rt {

// The rows of a parsed query, with its destination left alone. Conditions
// are evaluated with the query's rules: text `=` as SET ANSI says (padded
// when on, as far as the shorter text goes when off), `==` padded, SET
// EXACT without effect, deleted rows hidden under SET DELETED. `IN` sub-
// queries run once, before the rows are read, into a set.
// With `asRecords`, a query of every field of one table in order (nothing
// grouped, distinct or sorted) hands its rows back in SqlResult::records.
SqlResult executeSelect(const SqlSelect& q, Evaluator& ev, SqlCatalog& catalog, bool asRecords = false);

// A whole statement: runs it, stores the result INTO CURSOR, TABLE or ARRAY
// and sets `_TALLY` to the number of rows. An empty result leaves an
// existing array as it was and creates none. Answers the number of rows.
int runSelect(std::string_view statement, Evaluator& ev, SqlCatalog& catalog);

} // namespace kw::rt
