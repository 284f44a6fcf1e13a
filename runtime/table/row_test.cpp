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

void RowTest::Term::setWord()
{
    const std::string_view c = constant.textView();
    if (c.empty() || c.size() > 8 || field.width < 8)
        return;
    std::memcpy(&word, c.data(), c.size());
    unsigned char ones[8] = {};
    std::memset(ones, 0xFF, c.size());
    std::memcpy(&mask, ones, 8);
}

int RowTest::add(const RowShape& shape, const DecodePlan& plan)
{
    Term t;
    switch (shape.kind) {
    case RowShape::Kind::And:
    case RowShape::Kind::Or:
    case RowShape::Kind::Not: {
        t.kind = shape.kind == RowShape::Kind::And ? Kind::And : shape.kind == RowShape::Kind::Or ? Kind::Or : Kind::Not;
        if (!shape.a || (t.a = add(*shape.a, plan)) < 0)
            return -1;
        if (t.kind != Kind::Not && (!shape.b || (t.b = add(*shape.b, plan)) < 0))
            return -1;
        break;
    }
    case RowShape::Kind::Field:
    case RowShape::Kind::Compare: {
        if (shape.field.index < 0 || shape.field.index >= plan.size())
            return -1;
        t.field = plan[shape.field.index];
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
            t.kind = Kind::Text;
            t.left = std::min<int64_t>(shape.left, t.field.width);
            t.constant = c;
            t.setWord();
            break;
        }
        if (codec == FieldCodec::Text || codec == FieldCodec::VarText) {
            if (!c.isCharacter())
                return -1;
            t.kind = Kind::Text;
            t.constant = c;
            if (codec == FieldCodec::Text)
                t.setWord();
            break;
        }
        if (t.op == BinOp::Contains)
            return -1; // a type mismatch: the tree reports it
        const bool numberField =
            codec == FieldCodec::Number || codec == FieldCodec::Integer || codec == FieldCodec::Double;
        if (numberField && c.isNumber() && !c.isCurrency()) {
            t.kind = Kind::Number;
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

int RowTest::at(int i, const uint8_t* rec, const LangSettings& s) const
{
    const Term& t = terms_[static_cast<size_t>(i)];
    switch (t.kind) {
    case Kind::And: {
        const int l = at(t.a, rec, s);
        if (l == kFalse)
            return kFalse;
        const int r = at(t.b, rec, s);
        if (r == kFalse)
            return kFalse;
        return l == kNull || r == kNull ? kNull : kTrue;
    }
    case Kind::Or: {
        const int l = at(t.a, rec, s);
        if (l == kTrue)
            return kTrue;
        const int r = at(t.b, rec, s);
        if (r == kTrue)
            return kTrue;
        return l == kNull || r == kNull ? kNull : kFalse;
    }
    case Kind::Not: {
        const int v = at(t.a, rec, s);
        return v == kNull ? kNull : v == kTrue ? kFalse : kTrue;
    }
    default: break;
    }
    if (plan_->isNull(t.field, rec))
        return kNull;
    const auto* bytes = reinterpret_cast<const char*>(rec + t.field.offset);
    switch (t.kind) {
    case Kind::Logical: return DecodePlan::logicalFromByte(*bytes) ? kTrue : kFalse;
    case Kind::Text: {
        std::string_view v;
        if (t.field.codec == FieldCodec::Text) {
            const size_t size = t.left >= 0 ? static_cast<size_t>(t.left) : t.field.width;
            // `=` by prefix: the constant's bytes at the start of the field.
            if (t.mask && (t.op == BinOp::Eq || t.op == BinOp::Ne) && !s.exact && !s.queryRules &&
                size >= t.constant.textView().size()) {
                uint64_t w;
                std::memcpy(&w, bytes, 8);
                return (((w ^ t.word) & t.mask) == 0) == (t.op == BinOp::Eq) ? kTrue : kFalse;
            }
            v = std::string_view(bytes, size);
        } else
            v = plan_->decode(t.field, rec, true).textView();
        return textComparison(t.op, v, t.constant.textView(), s) ? kTrue : kFalse;
    }
    case Kind::Number: {
        double x = 0;
        switch (t.field.codec) {
        case FieldCodec::Number: x = DecodePlan::parseFixedNumber(bytes, t.field.width); break;
        case FieldCodec::Integer: x = static_cast<int32_t>(DecodePlan::le32(rec + t.field.offset)); break;
        default: x = DecodePlan::doubleFromBytes(rec + t.field.offset); break;
        }
        return (t.holds >> (compareNumbers(x, t.number) + 1)) & 1 ? kTrue : kFalse;
    }
    default: {
        const Value v = comparison(t.op, plan_->decode(t.field, rec, true), t.constant, s);
        return v.isNull() ? kNull : v.logical() ? kTrue : kFalse;
    }
    }
}

} // namespace kw::rt
