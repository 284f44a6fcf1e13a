#pragma once
// How a query's result columns get their types, and the value keys that
// grouping, DISTINCT and IN compare by.
#include "runtime/lang/sql_source.h"

#include <string>
#include <vector>

namespace kw::rt {

// The type of a computed column from the values it received (column `col`
// of the rows): texts as wide as the longest (a memo past 254), numbers wide
// enough for every value with at least ten integer digits (`wide`: twenty,
// for sums and averages), dates, logicals, integers and currency as they
// are. A column that holds null anywhere is nullable; one with no value at
// all is C(1). Values of different kinds raise data type mismatch (9).
SqlField sqlColumnFromValues(const std::string& name, const std::vector<std::vector<Value>>& rows, size_t col,
                             bool wide);

// The value as the column holds it: texts padded or cut to the width,
// numbers with the column's decimals.
Value sqlFitValue(const Value& v, const SqlField& c);

// Equal keys for values that a query treats as the same: texts without
// their trailing blanks, numbers of any kind by value.
std::string sqlValueKey(const Value& v);
void appendSqlValueKey(std::string& out, const Value& v);

} // namespace kw::rt
