#include "runtime/table/row_test.h"

#include "runtime/expr/nodes.h"

#include <algorithm>
#include <cstring>

namespace kw::rt {

namespace {

bool isComparison(BinOp op)
{
    switch (op) {
    case BinOp::Eq:
    case BinOp::ExactEq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Gt:
    case BinOp::Le:
    case BinOp::Ge:
    case BinOp::Contains: return true;
    default: return false;
    }
}

} // namespace

std::optional<RowTest> RowTest::make(const RowShape& shape, const DecodePlan& plan)
{
    RowTest p;
    p.plan_ = &plan;
    p.root_ = p.add(shape, plan);
    if (p.root_ < 0)
        return std::nullopt;
    return p;
}

namespace {

// The operands of a chain of one operator: (a .AND. b) .AND. c gives a, b, c.
void chain(const RowShape& s, RowShape::Kind kind, std::vector<const RowShape*>& out)
{
    if (s.kind == kind && s.a && s.b) {
        chain(*s.a, kind, out);
        chain(*s.b, kind, out);
    } else
        out.push_back(&s);
}

} // namespace

int RowTest::add(const RowShape& shape, const DecodePlan& plan)
{
    Term t;
    switch (shape.kind) {
    case RowShape::Kind::And:
    case RowShape::Kind::Or: {
        t.kind = shape.kind == RowShape::Kind::And ? Kind::And : Kind::Or;
        if (!shape.a || !shape.b)
            return -1;
        std::vector<const RowShape*> operands;
        chain(shape, shape.kind, operands);
        std::vector<int> made;
        for (const RowShape* o : operands) {
            const int k = add(*o, plan);
            if (k < 0)
                return -1;
            made.push_back(k);
        }
        t.first = static_cast<int>(kids_.size());
        t.count = static_cast<int>(made.size());
        kids_.insert(kids_.end(), made.begin(), made.end());
        break;
    }
    case RowShape::Kind::Not:
        t.kind = Kind::Not;
        if (!shape.a || (t.first = add(*shape.a, plan)) < 0)
            return -1;
        break;
    case RowShape::Kind::Field:
    case RowShape::Kind::Compare: {
        if (shape.field.index < 0 || shape.field.index >= plan.size())
            return -1;
        t.field = plan[shape.field.index];
        t.nullBit = t.field.nullBit;
        t.offset = t.field.offset;
        const FieldCodec codec = t.field.codec;
        if (shape.kind == RowShape::Kind::Field) {
            if (codec != FieldCodec::Logical)
                return -1;
            t.kind = Kind::Logical;
            break;
        }
        const Value& c = shape.constant;
        t.op = shape.op;
        if (!isComparison(t.op) || c.isNull())
            return -1;
        if (shape.left >= 0) {
            // LEFT() of a text field that cannot be null, against a text.
            if (codec != FieldCodec::Text || t.field.nullBit >= 0 || !c.isCharacter())
                return -1;
            t.size = static_cast<uint32_t>(std::min<int64_t>(shape.left, t.field.width));
        } else if (codec == FieldCodec::Text || codec == FieldCodec::VarText) {
            if (!c.isCharacter())
                return -1;
            t.size = t.field.width;
        }
        if (shape.left >= 0 || codec == FieldCodec::Text || codec == FieldCodec::VarText) {
            t.kind = codec == FieldCodec::VarText ? Kind::VarText : Kind::Text;
            t.constant = c;
            const std::string_view k = c.textView();
            // `=` and `#` by the constant's bytes at the start of the field,
            // one word at a time, where the whole constant is compared.
            if (t.kind == Kind::Text && (t.op == BinOp::Eq || t.op == BinOp::Ne) && !k.empty() && k.size() <= 8 &&
                t.field.width >= 8 && t.size >= k.size()) {
                t.kind = Kind::TextWord;
                t.eq = t.op == BinOp::Eq;
                std::memcpy(&t.word, k.data(), k.size());
                unsigned char ones[8] = {};
                std::memset(ones, 0xFF, k.size());
                std::memcpy(&t.mask, ones, 8);
            }
            break;
        }
        if (t.op == BinOp::Contains)
            return -1; // a type mismatch: the tree reports it
        const bool numberField =
            codec == FieldCodec::Number || codec == FieldCodec::Integer || codec == FieldCodec::Double;
        if (numberField && c.isNumber() && !c.isCurrency()) {
            t.kind = codec == FieldCodec::Number ? Kind::NumberN : codec == FieldCodec::Integer ? Kind::NumberI
                                                                                                : Kind::NumberB;
            t.number = c.number();
            for (int order = -1; order <= 1; ++order)
                t.holds |= static_cast<uint8_t>(orderingHolds(t.op, order) << (order + 1));
            break;
        }
        // Values built the tree's way, for the kinds that compare without an error.
        const bool same = (codec == FieldCodec::Currency && c.isNumber()) || (numberField && c.isNumber()) ||
                          (codec == FieldCodec::Date && c.isDate()) ||
                          (codec == FieldCodec::DateTime && c.isDateTime()) ||
                          (codec == FieldCodec::Logical && c.isLogical());
        if (!same)
            return -1;
        t.kind = Kind::Other;
        t.constant = c;
        break;
    }
    }
    terms_.push_back(std::move(t));
    return static_cast<int>(terms_.size()) - 1;
}

[[gnu::always_inline]] inline int RowTest::leaf(const Term& t, const uint8_t* rec, const LangSettings& s) const
{
    if (t.nullBit >= 0 && plan_->isNull(t.field, rec)) [[unlikely]]
        return kNull;
    const auto* bytes = reinterpret_cast<const char*>(rec + t.offset);
    switch (t.kind) {
    case Kind::Logical: return DecodePlan::logicalFromByte(*bytes) ? kTrue : kFalse;
    case Kind::NumberN:
        return (t.holds >> (compareNumbers(DecodePlan::parseFixedNumber(bytes, t.field.width, t.offset + t.field.width >= 8), t.number) + 1)) & 1;
    case Kind::NumberI:
        return (t.holds >> (compareNumbers(static_cast<int32_t>(DecodePlan::le32(rec + t.offset)), t.number) + 1)) &
               1;
    case Kind::NumberB:
        return (t.holds >> (compareNumbers(DecodePlan::doubleFromBytes(rec + t.offset), t.number) + 1)) & 1;
    case Kind::TextWord:
        if (!s.exact && !s.queryRules) [[likely]] {
            uint64_t w;
            std::memcpy(&w, bytes, 8);
            return (((w ^ t.word) & t.mask) == 0) == t.eq ? kTrue : kFalse;
        }
        break;
    default: break;
    }
    return slowLeaf(t, rec, s);
}

int RowTest::slowLeaf(const Term& t, const uint8_t* rec, const LangSettings& s) const
{
    switch (t.kind) {
    case Kind::TextWord:
    case Kind::Text: {
        const std::string_view v(reinterpret_cast<const char*>(rec + t.offset), t.size);
        return textComparison(t.op, v, t.constant.textView(), s) ? kTrue : kFalse;
    }
    case Kind::VarText:
        return textComparison(t.op, plan_->decode(t.field, rec, true).textView(), t.constant.textView(), s) ? kTrue
                                                                                                             : kFalse;
    default: {
        const Value v = comparison(t.op, plan_->decode(t.field, rec, true), t.constant, s);
        return v.isNull() ? kNull : v.logical() ? kTrue : kFalse;
    }
    }
}

int RowTest::at(int i, const uint8_t* rec, const LangSettings& s) const
{
    const Term& t = terms_[static_cast<size_t>(i)];
    switch (t.kind) {
    case Kind::And:
    case Kind::Or: {
        // .AND. stops at a false term, .OR. at a true one; a null term
        // leaves null where none does.
        const int stop = t.kind == Kind::And ? kFalse : kTrue;
        int result = t.kind == Kind::And ? kTrue : kFalse;
        const int* k = kids_.data() + t.first;
        for (int n = 0; n < t.count; ++n) {
            const Term& u = terms_[static_cast<size_t>(k[n])];
            const int v = u.kind >= Kind::And ? at(k[n], rec, s) : leaf(u, rec, s);
            if (v == stop)
                return stop;
            if (v == kNull)
                result = kNull;
        }
        return result;
    }
    case Kind::Not: {
        const int v = at(t.first, rec, s);
        return v == kNull ? kNull : v == kTrue ? kFalse : kTrue;
    }
    default: return leaf(t, rec, s);
    }
}

void RowTest::many(int i, const uint8_t* rec, size_t stride, size_t n, const LangSettings& s, uint8_t* out) const
{
    const Term& t = terms_[static_cast<size_t>(i)];
    switch (t.kind) {
    case Kind::And:
    case Kind::Or: {
        many(kids_[static_cast<size_t>(t.first)], rec, stride, n, s, out);
        std::vector<uint8_t> term(n);
        for (int k = 1; k < t.count; ++k) {
            many(kids_[static_cast<size_t>(t.first + k)], rec, stride, n, s, term.data());
            // With false 0, true 1 and null 2: .AND. is false where either
            // is, else the larger; .OR. is true where either is, else the larger.
            if (t.kind == Kind::And)
                for (size_t r = 0; r < n; ++r)
                    out[r] = out[r] && term[r] ? std::max(out[r], term[r]) : uint8_t{0};
            else
                for (size_t r = 0; r < n; ++r)
                    out[r] = out[r] == 1 || term[r] == 1 ? uint8_t{1} : std::max(out[r], term[r]);
        }
        return;
    }
    case Kind::Not:
        many(t.first, rec, stride, n, s, out);
        for (size_t r = 0; r < n; ++r)
            out[r] = out[r] == kNull ? uint8_t{kNull} : static_cast<uint8_t>(1 - out[r]);
        return;
    default: break;
    }
    // One loop per kind of leaf, the kind fixed when compiled. The term is
    // copied first: the answers are bytes, which may alias anything it
    // holds, so the loop would read the term again at every record.
    const Term u = t;
    switch (u.kind) {
    case Kind::Logical: manyOf<Kind::Logical>(u, rec, stride, n, s, out); break;
    case Kind::NumberN: manyOf<Kind::NumberN>(u, rec, stride, n, s, out); break;
    case Kind::NumberI: manyOf<Kind::NumberI>(u, rec, stride, n, s, out); break;
    case Kind::NumberB: manyOf<Kind::NumberB>(u, rec, stride, n, s, out); break;
    case Kind::TextWord: manyOf<Kind::TextWord>(u, rec, stride, n, s, out); break;
    default:
        for (size_t r = 0; r < n; ++r, rec += stride)
            out[r] = static_cast<uint8_t>(leaf(u, rec, s));
        break;
    }
}

template <RowTest::Kind K>
void RowTest::manyOf(const Term& t, const uint8_t* rec, size_t stride, size_t n, const LangSettings& s,
                     uint8_t* out) const
{
    Term v = t;
    v.kind = K;
    for (size_t r = 0; r < n; ++r, rec += stride)
        out[r] = static_cast<uint8_t>(leaf(v, rec, s));
}

} // namespace kw::rt
