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
            if (t.kind == Kind::NumberN)
                wordBounds(t);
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

// The texts a table writes for numbers of this width and decimals that are
// not negative, ranked by their value k (the number times 10^decimals):
// right-aligned, blanks before the first digit, no leading zero but the
// one before the point. As big-endian words they sort as their numbers.
// Whether the tree's comparison with the constant gives -1, 0 or 1 only
// grows with k, so two searches find the first and last text it calls
// equal, asking the same parse and comparison the tree uses.
void RowTest::wordBounds(Term& t)
{
    const int w = static_cast<int>(t.field.width), d = t.field.decimals;
    const int units = d > 0 ? w - d - 1 : w;
    if (w > 8 || t.offset + t.field.width < 8 || d < 0 || units < 1)
        return;
    const auto text = [&](uint64_t k, char* out) {
        int i = w;
        for (int n = 0; n < d; ++n, k /= 10)
            out[--i] = static_cast<char>('0' + k % 10);
        if (d > 0)
            out[--i] = '.';
        do {
            out[--i] = static_cast<char>('0' + k % 10);
            k /= 10;
        } while (k > 0);
        while (i > 0)
            out[--i] = ' ';
    };
    const auto order = [&](uint64_t k) {
        char s[16]; // the word reader may look at up to 16 bytes
        text(k, s);
        return compareNumbers(DecodePlan::parseFixedNumber(s, static_cast<size_t>(w)), t.number);
    };
    const auto word = [&](uint64_t k) {
        char s[8];
        text(k, s);
        uint64_t v = 0;
        for (int i = 0; i < w; ++i)
            v = v << 8 | static_cast<unsigned char>(s[i]);
        return v;
    };
    const uint64_t end = static_cast<uint64_t>(DecodePlan::kPow10[units + d]); // ranks 0 to end - 1
    const auto first = [&](int atLeast) { // the first rank whose order is at least atLeast
        uint64_t a = 0, b = end;
        while (a < b) {
            const uint64_t m = a + (b - a) / 2;
            if (order(m) >= atLeast)
                b = m;
            else
                a = m + 1;
        }
        return a;
    };
    const uint64_t lo = first(0), above = first(1);
    t.low = lo < end ? word(lo) : ~uint64_t{0};
    t.high = above > 0 ? word(above - 1) : 0;
    t.fieldBits = w == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * w)) - 1;
    const uint64_t tops = digit_words::kHigh & t.fieldBits;
    t.pointMask = d > 0 ? uint64_t{0xFF} << (8 * d) : 0;
    t.point = d > 0 ? uint64_t{'.'} << (8 * d) : 0;
    t.digitBits = tops & ~(t.pointMask & tops);
    t.unitBit = uint64_t{0x80} << (8 * (d > 0 ? d + 1 : 0));
    t.kind = Kind::NumberWord;
}

[[gnu::always_inline]] inline bool RowTest::canonicalWord(const Term& t, const uint8_t* bytes, uint64_t& word) noexcept
{
    // The 8 bytes that end where the field ends (a narrower field lies at
    // least 8 bytes into the record), the field's first byte highest.
    uint64_t raw;
    std::memcpy(&raw, bytes + t.field.width - 8, 8);
    const uint64_t w = __builtin_bswap64(raw) & t.fieldBits;
    using namespace digit_words;
    const uint64_t blank = bytesEqual(w, ' ') & t.digitBits;
    const uint64_t digit = digitBytes(w) & t.digitBits;
    const uint64_t zero = bytesEqual(w, '0') & t.digitBits;
    // The bytes that are not blank run from the last byte up, unbroken,
    // and reach past the point; the first of them is no leading zero.
    const uint64_t filled = (t.digitBits & ~blank) | (t.pointMask & kHigh);
    const uint64_t run = (filled >> 7) * 0xFF;
    const uint64_t lead = filled & ~(filled >> 8);
    word = w;
    return (((blank | digit) & t.digitBits) == t.digitBits) & ((w & t.pointMask) == t.point) &
           ((run & (run + 1)) == 0) & ((filled & t.unitBit) != 0) & ((lead & zero & ~t.unitBit) == 0);
}

template <RowTest::Kind K>
[[gnu::always_inline]] inline int RowTest::leafOf(const Term& t, const Term& home, const uint8_t* rec,
                                                  const LangSettings& s) const
{
    if (t.nullBit >= 0 && plan_->isNull(t.field, rec)) [[unlikely]]
        return kNull;
    const auto* bytes = reinterpret_cast<const char*>(rec + t.offset);
    if constexpr (K == Kind::Logical) {
        // logicalFromByte without a branch: T, t, Y and y are the bytes that
        // give t or y with the lower-case bit set.
        const unsigned lower = static_cast<unsigned char>(*bytes) | 0x20u;
        return (lower == 't') | (lower == 'y');
    }
    else if constexpr (K == Kind::NumberN || K == Kind::NumberWord) {
        if constexpr (K == Kind::NumberWord) {
            uint64_t w;
            if (canonicalWord(t, rec + t.offset, w)) [[likely]]
                return (t.holds >> ((w > t.high) - (w < t.low) + 1)) & 1;
        }
        const double v = DecodePlan::parseFixedNumber(bytes, t.field.width, t.offset + t.field.width >= 8);
        return (t.holds >> (compareNumbers(v, t.number) + 1)) & 1;
    } else if constexpr (K == Kind::NumberI)
        return (t.holds >> (compareNumbers(static_cast<int32_t>(DecodePlan::le32(rec + t.offset)), t.number) + 1)) &
               1;
    else if constexpr (K == Kind::NumberB)
        return (t.holds >> (compareNumbers(DecodePlan::doubleFromBytes(rec + t.offset), t.number) + 1)) & 1;
    else {
        if constexpr (K == Kind::TextWord) {
            if (!s.exact && !s.queryRules) [[likely]] {
                uint64_t w;
                std::memcpy(&w, bytes, 8);
                return (((w ^ t.word) & t.mask) == 0) == t.eq ? kTrue : kFalse;
            }
        }
        return slowLeaf(home, rec, s);
    }
}

int RowTest::leaf(const Term& t, const uint8_t* rec, const LangSettings& s) const
{
    switch (t.kind) {
    case Kind::Logical: return leafOf<Kind::Logical>(t, t, rec, s);
    case Kind::NumberN: return leafOf<Kind::NumberN>(t, t, rec, s);
    case Kind::NumberWord: return leafOf<Kind::NumberWord>(t, t, rec, s);
    case Kind::NumberI: return leafOf<Kind::NumberI>(t, t, rec, s);
    case Kind::NumberB: return leafOf<Kind::NumberB>(t, t, rec, s);
    case Kind::TextWord: return leafOf<Kind::TextWord>(t, t, rec, s);
    default: return leafOf<Kind::Other>(t, t, rec, s);
    }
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
        // A block of rows at a time, so that a term's answers live on the stack.
        constexpr size_t kBlock = 512;
        uint8_t term[kBlock];
        for (size_t from = 0; from < n; from += kBlock) {
            const size_t m = std::min(kBlock, n - from);
            const uint8_t* at = rec + from * stride;
            uint8_t* o = out + from;
            many(kids_[static_cast<size_t>(t.first)], at, stride, m, s, o);
            for (int k = 1; k < t.count; ++k) {
                many(kids_[static_cast<size_t>(t.first + k)], at, stride, m, s, term);
                // With false 0, true 1 and null 2: .AND. is false where either
                // is, else the larger; .OR. is true where either is, else the larger.
                // Written without branches, so that they run on whole vectors.
                if (t.kind == Kind::And)
                    for (size_t r = 0; r < m; ++r) {
                        const unsigned low = std::min(o[r], term[r]), high = std::max(o[r], term[r]);
                        o[r] = static_cast<uint8_t>(high * ((low + 1) >> 1)); // (low + 1) >> 1: low is not 0
                    }
                else
                    for (size_t r = 0; r < m; ++r) {
                        const unsigned high = std::max(o[r], term[r]);
                        const unsigned one = (o[r] == 1) | (term[r] == 1);
                        o[r] = static_cast<uint8_t>(high ^ ((high ^ 1u) & (0u - one)));
                    }
            }
        }
        return;
    }
    case Kind::Not:
        many(t.first, rec, stride, n, s, out);
        for (size_t r = 0; r < n; ++r)
            out[r] = out[r] == kNull ? uint8_t{kNull} : static_cast<uint8_t>(1 - out[r]);
        return;
    case Kind::Logical: manyOf<Kind::Logical>(t, rec, stride, n, s, out); return;
    case Kind::NumberN: manyOf<Kind::NumberN>(t, rec, stride, n, s, out); return;
    case Kind::NumberWord: manyOf<Kind::NumberWord>(t, rec, stride, n, s, out); return;
    case Kind::NumberI: manyOf<Kind::NumberI>(t, rec, stride, n, s, out); return;
    case Kind::NumberB: manyOf<Kind::NumberB>(t, rec, stride, n, s, out); return;
    case Kind::TextWord: manyOf<Kind::TextWord>(t, rec, stride, n, s, out); return;
    default:
        for (size_t r = 0; r < n; ++r, rec += stride)
            out[r] = static_cast<uint8_t>(leafOf<Kind::Other>(t, t, rec, s));
        return;
    }
}

// One loop per kind of leaf, the kind fixed when compiled. The loop reads a
// copy of the term whose address nothing else sees: the answers are bytes,
// which may alias anything reachable, so it would otherwise read the term
// again at every record. The slow paths get the term itself.
template <RowTest::Kind K>
void RowTest::manyOf(const Term& t, const uint8_t* rec, size_t stride, size_t n, const LangSettings& s,
                     uint8_t* out) const
{
    const Term v = t;
    for (size_t r = 0; r < n; ++r, rec += stride)
        out[r] = static_cast<uint8_t>(leafOf<K>(v, t, rec, s));
}

} // namespace kw::rt
