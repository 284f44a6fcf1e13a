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
    // test() of n records `stride` bytes apart, into out[0, n): each leaf
    // runs over all the records in one loop. Without side effects or
    // errors, testing a term the tree would have skipped changes nothing.
    void testMany(const uint8_t* rec, size_t stride, size_t n, const LangSettings& s, uint8_t* out) const
    {
        many(root_, rec, stride, n, s, out);
    }

private:
    // The leaves name the one way their bytes are read, so that testing a
    // row is one switch per leaf. .AND. and .OR. take all the terms of a
    // chain at once (kids_[first, first + count)): without side effects or
    // errors, the three-valued result does not depend on how they group.
    enum class Kind : uint8_t {
        Logical, TextWord, Text, VarText, NumberN, NumberWord, NumberI, NumberB, Other, And, Or, Not
    };
    struct Term {
        Kind kind = Kind::Logical;
        BinOp op{};
        bool eq = false; // TextWord: `=` (else `#`)
        uint8_t holds = 0; // Number: bit c + 1 set when the order c (-1, 0, 1) meets the operator
        int16_t nullBit = -1;
        uint32_t offset = 0;
        uint32_t size = 0; // Text: the bytes compared (LEFT cuts them)
        FieldPlan field;
        // TextWord: a constant of at most 8 bytes, in a field of at least 8:
        // the constant as a word, and the mask of its bytes.
        uint64_t word = 0, mask = 0;
        double number = 0; // Number: the constant
        // NumberWord: an N field of at most 8 bytes read as one big-endian
        // word (its first byte highest). Texts as a table writes them sort
        // as their numbers do; those from `low` to `high` are equal to the
        // constant (see RowTest::wordBounds).
        uint64_t low = 0, high = 0;
        uint64_t fieldBits = 0;  // the field's bytes in the word
        uint64_t digitBits = 0;  // the top bit of every byte but the point's
        uint64_t pointMask = 0, point = 0; // the point's byte and what it must hold
        uint64_t unitBit = 0;    // the top bit of the digit before the point
        Value constant;    // Text and Other
        int first = 0, count = 0; // And, Or: the terms; Not: first alone
    };

    int add(const RowShape& shape, const DecodePlan& plan);
    static void wordBounds(Term& t);
    // The field as a word when it is written the canonical way (blanks, then
    // digits with no leading zero, the point where the decimals put it).
    static bool canonicalWord(const Term& t, const uint8_t* bytes, uint64_t& word) noexcept;
    int at(int i, const uint8_t* rec, const LangSettings& s) const;
    int leaf(const Term& t, const uint8_t* rec, const LangSettings& s) const;
    // leaf() with the kind known; `home` is the term itself, for the slow paths.
    template <Kind K>
    int leafOf(const Term& t, const Term& home, const uint8_t* rec, const LangSettings& s) const;
    void many(int i, const uint8_t* rec, size_t stride, size_t n, const LangSettings& s, uint8_t* out) const;
    template <Kind K>
    void manyOf(const Term& t, const uint8_t* rec, size_t stride, size_t n, const LangSettings& s,
                uint8_t* out) const;
    // The leaves that compare texts or build values.
    [[gnu::noinline]] int slowLeaf(const Term& t, const uint8_t* rec, const LangSettings& s) const;

    const DecodePlan* plan_ = nullptr;
    std::vector<Term> terms_;
    std::vector<int> kids_;
    int root_ = -1;
};

} // namespace kw::rt
