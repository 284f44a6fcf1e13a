#pragma once
// The shape of a condition that reads nothing but fields of one work area
// and constants: `field op constant`, `LEFT(field, n) op constant`, a logical
// field, and .AND., .OR., .NOT. of those. A scan can test such a condition
// on the row's bytes without walking the tree or building values; it must
// give the same answer the tree does, so a shape is only made where every
// part of it evaluates without an error and without side effects.
#include "runtime/expr/data_context.h"
#include "runtime/expr/evaluator.h"
#include "runtime/value/value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace kw::rt {

enum class BinOp;

struct RowShape {
    enum class Kind { Field, Compare, And, Or, Not };
    Kind kind = Kind::Field;
    BinOp op{};         // Compare
    FieldRef field;     // Field (a logical one) and the left side of Compare
    int64_t left = -1;  // Compare: LEFT(field, left) when not negative
    Value constant;     // Compare: the right side
    std::unique_ptr<RowShape> a, b; // And, Or: both; Not: a
};

// One side of a comparison, as a node describes itself.
struct RowOperand {
    enum class Kind { Field, LeftOfField, Constant };
    Kind kind = Kind::Constant;
    FieldRef field;
    int64_t count = 0;              // LeftOfField
    Value constant;     // Constant
};

// The shape of a compiled condition whose fields all belong to `area`, or
// null when it has another form (macros, variables, calls, other areas...).
std::unique_ptr<RowShape> rowShape(Evaluator& ev, const CompiledExpr& e, int area);

// The comparisons the tree makes, for evaluating a shape the same way.
bool textComparison(BinOp op, std::string_view a, std::string_view b, const LangSettings& s);
bool orderingHolds(BinOp op, int c);

// Numbers compare equal when they differ only in the last binary digits, so
// that 0.1 + 0.2 = 0.3 and a computed gender code matches the stored one.
inline int compareNumbers(double x, double y)
{
    if (x == y)
        return 0;
    const double scale = std::max(std::fabs(x), std::fabs(y));
    if (std::fabs(x - y) < scale * 4 * std::numeric_limits<double>::epsilon())
        return 0;
    return x < y ? -1 : 1;
}

} // namespace kw::rt
