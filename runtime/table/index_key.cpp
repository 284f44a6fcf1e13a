/*
 * Turns values into byte strings whose plain byte order is the order of the values, and turns them
 * back. keyTypeOf gives the key type for a value, encodeKey writes the key, and compareKeys and
 * decodeKey must be given that same type, because the key itself does not record it. Numbers,
 * currency, dates and date-times take eight bytes, logicals one, and text its own length without
 * trailing blanks. Null is the empty key.
 */
#include "runtime/table/index_key.h"

#include "runtime/expr/textcmp.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <cmath>
#include <cstring>

namespace kw::rt {

namespace {

// The highest byte goes first, so that comparing from the left decides on the most significant
// difference.
std::string bigEndian(uint64_t u)
{
    std::string out(8, '\0');
    for (int i = 7; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>(u & 0xFF);
        u >>= 8;
    }
    return out;
}

uint64_t fromBigEndian(std::string_view s)
{
    uint64_t u = 0;
    for (size_t i = 0; i < 8 && i < s.size(); ++i)
        u = (u << 8) | static_cast<unsigned char>(s[i]);
    return u;
}

// Signed integers order as unsigned once the sign bit is flipped.
std::string encodeSigned(int64_t v) { return bigEndian(static_cast<uint64_t>(v) ^ (uint64_t{1} << 63)); }
int64_t decodeSigned(std::string_view s) { return static_cast<int64_t>(fromBigEndian(s) ^ (uint64_t{1} << 63)); }

// IEEE doubles order as unsigned once negative ones have every bit flipped
// and positive ones the sign bit.
std::string encodeDouble(double d)
{
    // NaN has no place in an order, so it shares the key of zero.
    if (d == 0.0 || std::isnan(d))
        d = 0.0; // -0 and 0 are one key
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    // 1.0 is 3FF0000000000000 and becomes BFF0000000000000; -1.0 is BFF0000000000000 and becomes
    // 400FFFFFFFFFFFFF, which sorts below it.
    u = (u & (uint64_t{1} << 63)) ? ~u : (u | (uint64_t{1} << 63));
    return bigEndian(u);
}

double decodeDouble(std::string_view s)
{
    uint64_t u = fromBigEndian(s);
    // In the stored form a set top bit means the number was not negative, the reverse of the IEEE
    // sign bit.
    u = (u & (uint64_t{1} << 63)) ? (u & ~(uint64_t{1} << 63)) : ~u;
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

[[noreturn]] void mismatch()
{
    throw RuntimeError(err::DataTypeMismatch, "Data type mismatch: the key does not have the index's type");
}

} // namespace

// Numeric and Integer share one key type, so an integer 3 and a numeric 3.0 get the same key.
KeyType keyTypeOf(const Value& v) noexcept
{
    switch (v.kind()) {
    case ValueKind::Character: return KeyType::Text;
    case ValueKind::Numeric:
    case ValueKind::Integer: return KeyType::Number;
    case ValueKind::Currency: return KeyType::Currency;
    case ValueKind::Date: return KeyType::Date;
    case ValueKind::DateTime: return KeyType::DateTime;
    case ValueKind::Logical: return KeyType::Logical;
    default: return KeyType::Unset;
    }
}

// Null is handled before the type, so it fits an index of any type. Other values must match the
// type or be convertible to it; a mismatch throws.
std::string encodeKey(const Value& v, KeyType type)
{
    if (v.isNull())
        return {};
    switch (type) {
    case KeyType::Unset: mismatch();
    case KeyType::Text: {
        if (!v.isCharacter())
            mismatch();
        std::string_view t = v.textView();
        // Blanks go before the length check, so padding does not count towards the limit.
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        if (t.size() > kMaxKeyBytes)
            throw RuntimeError(err::InvalidArgument, "Index key is longer than 240 bytes");
        return std::string(t);
    }
    case KeyType::Number:
        if (!v.isNumber())
            mismatch();
        return encodeDouble(v.number());
    case KeyType::Currency:
        if (v.isCurrency())
            return encodeSigned(v.currencyUnits());
        if (!v.isNumber())
            mismatch();
        // Scales to ten-thousandths, so 1.25 becomes 12500 and a plain number meets the currency
        // value of the same amount.
        return encodeSigned(std::llround(v.number() * 10000.0));
    case KeyType::Date:
        if (v.isDate())
            return encodeSigned(v.julianDay());
        if (v.isDateTime())
            return encodeSigned(v.dateTimeMs() / kMsPerDay);
        // Does not return, so control cannot run on into the next case.
        mismatch();
    case KeyType::DateTime:
        if (!v.isDate() && !v.isDateTime())
            mismatch();
        return encodeSigned(v.dateTimeMs());
    case KeyType::Logical:
        if (!v.isLogical())
            mismatch();
        return std::string(1, v.logical() ? '\x01' : '\x00');
    }
    mismatch();
}

// Text goes through the text comparison of the expression code. For the rest, string_view compares
// bytes as unsigned, which the encodings rely on, and the empty null key comes before every longer
// one.
int compareKeys(KeyType type, std::string_view a, std::string_view b) noexcept
{
    if (type == KeyType::Text)
        return compareTextView(a, b);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Value decodeKey(KeyType type, std::string_view key)
{
    // Blank text and null both encode to the empty key, so a Text index gives back empty text for
    // either. Returning here also means key[0] below has a byte to read.
    if (key.empty() && type != KeyType::Text)
        return Value::null();
    switch (type) {
    case KeyType::Unset:
    case KeyType::Text: return Value::character(std::string(key));
    case KeyType::Number: return Value::numeric(decodeDouble(key));
    case KeyType::Currency: return Value::currency(decodeSigned(key));
    case KeyType::Date: return Value::date(static_cast<int32_t>(decodeSigned(key)));
    case KeyType::DateTime: return Value::dateTime(decodeSigned(key));
    case KeyType::Logical: return Value::logical(key[0] != 0);
    }
    return Value::null();
}

} // namespace kw::rt
