#pragma once
// Conditions and expressions whose values are bound constants.
//
// A value taken from outside (a cell the user clicked, a search text) never
// becomes part of a condition's code: it is kept in a table of bound values
// and the text refers to it as `_BOUND(n)`. An apostrophe, a double quote,
// the word "and" or an `&` in the value cannot change what the condition
// does, and the condition text can be read back, stacked and taken apart
// safely. A value stays bound as long as some BoundExpr holds it.
#include "runtime/expr/procedures.h"
#include "runtime/value/value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class BoundExpr {
public:
    BoundExpr() = default;
    explicit BoundExpr(std::string text) : text_(std::move(text)) {}
    BoundExpr(const char* text) : text_(text) {} // NOLINT: plain texts are conditions too

    // The text with every `?` outside a text literal replaced by the next
    // value as a bound constant. Too few or too many values is error 11.
    static BoundExpr withValues(std::string_view text, std::vector<Value> values);
    // `<field> == value`, the condition a cell filter needs.
    static BoundExpr equals(std::string_view expression, const Value& value);

    // Binds a value and returns the text that stands for it.
    std::string bind(const Value& v);
    void setText(std::string text) { text_ = std::move(text); }

    const std::string& text() const noexcept { return text_; }
    bool empty() const noexcept;

    // "(a) .AND. (b)", holding the values of both.
    static BoundExpr conjunction(const BoundExpr& a, const BoundExpr& b);

private:
    struct Slot;
    std::string text_;
    std::vector<std::shared_ptr<Slot>> slots_;
};

// The function table that makes `_BOUND(n)` known to an evaluator.
const FunctionResolver& boundValueFunctions();

} // namespace kw::rt
