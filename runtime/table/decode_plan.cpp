#include "runtime/table/decode_plan.h"

#include "runtime/value/date.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kw::rt {

namespace {

FieldCodec codecOf(char type) noexcept
{
    switch (type) {
    case 'C': return FieldCodec::Text;
    case 'V':
    case 'Q': return FieldCodec::VarText;
    case 'N':
    case 'F': return FieldCodec::Number;
    case 'D': return FieldCodec::Date;
    case 'T': return FieldCodec::DateTime;
    case 'L': return FieldCodec::Logical;
    case 'I': return FieldCodec::Integer;
    case 'Y': return FieldCodec::Currency;
    case 'B': return FieldCodec::Double;
    case 'M':
    case 'G':
    case 'W':
    case 'P': return FieldCodec::Memo;
    default: return FieldCodec::Text; // handed over as its bytes
    }
}

// The general reading of a number field, out of the way of the fast ones.
[[gnu::noinline]] double numberOf(const FieldPlan& f, const uint8_t* rec)
{
    return DecodePlan::parseFixedNumber(reinterpret_cast<const char*>(rec + f.offset), f.width, f.offset + f.width >= 8);
}

// The last word of a number whose point stands where the field's decimals
// put it (and whose bytes before that word are blanks): the value with no
// loop. False for anything else.
[[gnu::always_inline]] inline bool fixedNumber(const FieldPlan& f, const char* c, double& v)
{
    uint64_t mantissa;
    bool negative;
    if (!digit_words::readFixedPoint(digit_words::load(c + f.width - 8), f.fixed, mantissa, negative))
        return false;
    // At most 8 digits: the mantissa is exact, and the value the one
    // parseNumericText gives; whole numbers need no (slow) division.
    v = f.decimals > 0 ? static_cast<double>(mantissa) / DecodePlan::kPow10[f.decimals] : static_cast<double>(mantissa);
    // The sign set without a branch: rows mix signs in no order.
    v = std::bit_cast<double>(std::bit_cast<uint64_t>(v) | (uint64_t{negative} << 63));
    return true;
}

// One decoder per kind, texts copied or lent, with or without a null bit.
template <FieldCodec C, bool Lent, bool Nullable>
Value decodeAs(const FieldPlan& f, const uint8_t* rec)
{
    if constexpr (Nullable)
        if (rec[f.nullByte] & f.nullMask) [[unlikely]]
            return Value::null();
    const uint8_t* b = rec + f.offset;
    const auto* c = reinterpret_cast<const char*>(b);
    if constexpr (C == FieldCodec::Text || C == FieldCodec::VarText) {
        size_t n = f.width;
        if constexpr (C == FieldCodec::VarText)
            if (rec[f.varByte] & f.varMask) {
                const size_t k = b[f.width - 1];
                n = k < f.width - 1 ? k : f.width - 1;
            }
        const std::string_view s(c, n);
        return Lent ? Value::borrowedText(s) : Value::character(s);
    } else if constexpr (C == FieldCodec::Number) {
        return Value::numeric(numberOf(f, rec), f.decimals);
    } else if constexpr (C == FieldCodec::NumberWord || C == FieldCodec::NumberPair) {
        // A wider field whose first bytes are blanks reads as its last word.
        double v;
        bool fast = true;
        if constexpr (C == FieldCodec::NumberPair) {
            using namespace digit_words;
            const unsigned pad = 8 * (16 - f.width);
            fast = pad ? (load(c) << pad) == (kBlanks << pad) : load(c) == kBlanks;
        }
        if (!fast || !fixedNumber(f, c, v)) [[unlikely]]
            v = numberOf(f, rec);
        return Value::numeric(v, f.decimals);
    } else if constexpr (C == FieldCodec::Date) {
        return Value::date(DecodePlan::julianFromDigits(c));
    } else if constexpr (C == FieldCodec::DateTime) {
        return Value::dateTime(DecodePlan::dateTimeFromBytes(b));
    } else if constexpr (C == FieldCodec::Logical) {
        return Value::logical(DecodePlan::logicalFromByte(*c));
    } else if constexpr (C == FieldCodec::Integer) {
        return Value::integer(static_cast<int32_t>(DecodePlan::le32(b)));
    } else if constexpr (C == FieldCodec::Currency) {
        return Value::currency(static_cast<int64_t>(DecodePlan::le64(b)));
    } else if constexpr (C == FieldCodec::Double) {
        return Value::numeric(DecodePlan::doubleFromBytes(b), f.decimals);
    } else {
        return Value::character(std::string_view(c, f.width)); // a memo's pointer bytes
    }
}

template <FieldCodec C>
FieldDecoder decoderFor(bool lent, bool nullable)
{
    if (lent)
        return nullable ? decodeAs<C, true, true> : decodeAs<C, true, false>;
    return nullable ? decodeAs<C, false, true> : decodeAs<C, false, false>;
}

FieldDecoder decoderFor(FieldCodec c, bool lent, bool nullable)
{
    switch (c) {
    case FieldCodec::Text: return decoderFor<FieldCodec::Text>(lent, nullable);
    case FieldCodec::VarText: return decoderFor<FieldCodec::VarText>(lent, nullable);
    case FieldCodec::Number: return decoderFor<FieldCodec::Number>(lent, nullable);
    case FieldCodec::NumberWord: return decoderFor<FieldCodec::NumberWord>(lent, nullable);
    case FieldCodec::NumberPair: return decoderFor<FieldCodec::NumberPair>(lent, nullable);
    case FieldCodec::Date: return decoderFor<FieldCodec::Date>(lent, nullable);
    case FieldCodec::DateTime: return decoderFor<FieldCodec::DateTime>(lent, nullable);
    case FieldCodec::Logical: return decoderFor<FieldCodec::Logical>(lent, nullable);
    case FieldCodec::Integer: return decoderFor<FieldCodec::Integer>(lent, nullable);
    case FieldCodec::Currency: return decoderFor<FieldCodec::Currency>(lent, nullable);
    case FieldCodec::Double: return decoderFor<FieldCodec::Double>(lent, nullable);
    case FieldCodec::Memo: break;
    }
    return decodeAs<FieldCodec::Memo, false, false>;
}

} // namespace

DecodePlan::DecodePlan(const DbfHeader& h) : nullFlagsOffset_(std::max(h.nullFlagsOffset, 0))
{
    for (const FieldDef& f : h.fields) {
        if (f.system)
            continue;
        FieldPlan p;
        p.offset = static_cast<uint32_t>(f.offset);
        p.width = static_cast<uint32_t>(f.width);
        p.codec = codecOf(f.type);
        // As a value keeps them: -1 to 18.
        p.decimals = static_cast<int8_t>(std::clamp(static_cast<int>(static_cast<int8_t>(f.decimals)), -1, 18));
        if (h.nullFlagsOffset >= 0) {
            p.nullBit = static_cast<int16_t>(f.nullBit);
            p.varBit = static_cast<int16_t>(f.varLengthBit);
            const int base = h.nullFlagsOffset;
            if (p.nullBit >= 0) {
                p.nullByte = static_cast<uint32_t>(base + (p.nullBit >> 3));
                p.nullMask = static_cast<uint8_t>(1u << (p.nullBit & 7));
            }
            if (p.varBit >= 0) {
                p.varByte = static_cast<uint32_t>(base + (p.varBit >> 3));
                p.varMask = static_cast<uint8_t>(1u << (p.varBit & 7));
            }
        }
        // Numbers that fit in a word, or two, are read without a loop.
        FieldCodec how = p.codec;
        const bool pointFits = p.decimals >= 0 && p.decimals <= 6 && static_cast<uint32_t>(p.decimals) < p.width;
        if (how == FieldCodec::Number && pointFits && p.width >= 1 && p.width <= 16 && p.offset + p.width >= 8) {
            how = p.width <= 8 ? FieldCodec::NumberWord : FieldCodec::NumberPair;
            p.fixed = digit_words::fixedPoint(p.width, static_cast<unsigned>(p.decimals));
        }
        p.kept = decoderFor(how, false, p.nullMask != 0);
        p.lent = decoderFor(how, true, p.nullMask != 0);
        fields_.push_back(p);
    }
    count_ = static_cast<uint32_t>(fields_.size());
}

double DecodePlan::parseFixedNumberSlow(const char* p, size_t n) noexcept
{
    size_t i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    bool neg = false;
    if (i < n && p[i] == '-') {
        neg = true;
        ++i;
    }
    // Digits, one point, digits, then nothing but blanks: read here. Up to
    // 18 digits the mantissa is exact, and the value the one
    // parseNumericText gives; anything else is read by that.
    const size_t first = i;
    uint64_t mant = 0;
    for (unsigned d; i < n && (d = static_cast<unsigned char>(p[i]) - unsigned{'0'}) <= 9; ++i)
        mant = mant * 10 + d;
    size_t frac = 0;
    const bool point = i < n && p[i] == '.';
    if (point) {
        const size_t from = ++i;
        for (unsigned d; i < n && (d = static_cast<unsigned char>(p[i]) - unsigned{'0'}) <= 9; ++i)
            mant = mant * 10 + d;
        frac = i - from;
    }
    const size_t digits = i - first - (point ? 1 : 0);
    while (i < n && p[i] == ' ')
        ++i;
    if (i == n && digits <= 18) {
        const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
        return neg ? -v : v;
    }
    return parseNumericText(p, n);
}

} // namespace kw::rt
