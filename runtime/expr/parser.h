#pragma once
// Expression text to compiled tree.
#include "runtime/expr/nodes.h"

#include <string_view>

namespace kw::rt {

// Precedence, loosest first: OR; AND; NOT; the comparisons = == <> # != < >
// <= >= $ (left to right); + -; * / %; unary - +; ^ **. Syntax errors are 10,
// wrong argument counts of known functions 11. Function names resolve here:
// the evaluator's own, then the function tables, else a procedure call
// resolved when evaluated.
NodePtr parseExpression(std::string_view text, const Evaluator& ev);

} // namespace kw::rt
