#pragma once
// SELECT statement text to SqlSelect.
#include "runtime/lang/sql_ast.h"

#include <string_view>

namespace kw::rt {

// Clauses may come in any order after FROM, each once. Syntax errors are 10;
// forms this layer does not run (UNION, RIGHT and FULL joins, TO SCREEN ...)
// raise the "not available" error.
SqlSelect parseSelect(std::string_view statement);

// Upper case outside text literals, blanks removed: the form in which two
// expression texts are compared (ORDER BY against the select list, a
// condition against an index key).
std::string normalizeSqlExpr(std::string_view text);

} // namespace kw::rt
