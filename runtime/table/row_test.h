#pragma once
// A condition tested on a record's bytes: the shape of a compiled condition
// (row_shape.h) laid over the table's decode plan. It answers exactly what
// evaluating the condition's tree answers, without building values; it is
// only made for the forms where that holds (anything else stays with the
// tree).
#include "runtime/expr/row_shape.h"
#include "runtime/expr/settings.h"
#include "runtime/table/decode_plan.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kw::rt {

class RowTest {
public:
    static constexpr int kFalse = 0, kTrue = 1, kNull = 2;

    // Null when a part of the shape has no byte form here.
    static std::optional<RowTest> make(const RowShape& shape, const DecodePlan& plan);

    // kFalse, kTrue or kNull, as the tree's evalLogical.
    int test(const uint8_t* rec, const LangSettings& s) const { return at(root_, rec, s); }

private:
    enum class Kind : uint8_t { Logical, Text, Number, Other, And, Or, Not };
    struct Term {
        Kind kind = Kind::Logical;
        BinOp op{};
        FieldPlan field;
        int64_t left = -1; // Text: LEFT(field, left)
        // Text = constant of at most 8 bytes, in a field of at least 8: the
        // constant as a word, and the mask of its bytes.
        uint64_t word = 0, mask = 0;
        double number = 0; // Number: the constant
        uint8_t holds = 0; // Number: bit c + 1 set when the order c (-1, 0, 1) meets the operator
        Value constant;    // Text and Other
        int a = -1, b = -1;
        void setWord();
    };

    int add(const RowShape& shape, const DecodePlan& plan);
    int at(int i, const uint8_t* rec, const LangSettings& s) const;

    const DecodePlan* plan_ = nullptr;
    std::vector<Term> terms_;
    int root_ = -1;
};

} // namespace kw::rt
