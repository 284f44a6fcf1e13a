#pragma once
// How the fields of a table's records are read, worked out once when the
// table is opened: each field's offset, width, decimals, null and length
// bits, and the one routine that turns its bytes into a value. Reading a
// field of the current row is then a lookup and a switch, with nothing
// checked again that the header settled.
#include "runtime/table/dbf_format.h"
#include "runtime/value/date.h"
#include "runtime/value/value.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kw::rt {

// Bytes are read a word at a time, the first byte the lowest.
static_assert(std::endian::native == std::endian::little);

enum class FieldCodec : uint8_t { Text, VarText, Number, Date, DateTime, Logical, Integer, Currency, Double, Memo };

struct FieldPlan {
    uint32_t offset = 0;
    uint32_t width = 0;
    FieldCodec codec = FieldCodec::Text;
    int8_t decimals = 0;
    int16_t nullBit = -1; // -1: not nullable
    int16_t varBit = -1;  // V and Q: the value is shorter than the width
};

class DecodePlan {
public:
    DecodePlan() = default;
    explicit DecodePlan(const DbfHeader& h);

    int size() const noexcept { return static_cast<int>(fields_.size()); }
    // User fields, 0-based; the caller checks the index.
    const FieldPlan& operator[](int i) const noexcept { return fields_[static_cast<size_t>(i)]; }

    bool isNull(const FieldPlan& f, const uint8_t* rec) const noexcept { return f.nullBit >= 0 && bit(rec, f.nullBit); }
    // The value of a field that is not a memo. With `borrow`, texts lend
    // the record's bytes (Value::borrowedText) instead of copying them.
    [[gnu::always_inline]] Value decode(const FieldPlan& f, const uint8_t* rec, bool borrow) const
    {
        if (f.nullBit >= 0 && bit(rec, f.nullBit)) [[unlikely]]
            return Value::null();
        const auto* c = reinterpret_cast<const char*>(rec + f.offset);
        switch (f.codec) {
        case FieldCodec::Text: {
            const std::string_view s(c, f.width);
            return borrow ? Value::borrowedText(s) : Value::character(s);
        }
        case FieldCodec::VarText: {
            const std::string_view s(c, varLength(f, rec));
            return borrow ? Value::borrowedText(s) : Value::character(s);
        }
        case FieldCodec::Number: return Value::numeric(parseFixedNumber(c, f.width, f.offset + f.width >= 8), f.decimals);
        case FieldCodec::Date: return Value::date(julianFromDigits(c));
        case FieldCodec::DateTime: return Value::dateTime(dateTimeFromBytes(rec + f.offset));
        case FieldCodec::Logical: return Value::logical(logicalFromByte(*c));
        case FieldCodec::Integer: return Value::integer(static_cast<int32_t>(le32(rec + f.offset)));
        case FieldCodec::Currency: return Value::currency(static_cast<int64_t>(le64(rec + f.offset)));
        case FieldCodec::Double: return Value::numeric(doubleFromBytes(rec + f.offset), f.decimals);
        case FieldCodec::Memo: break;
        }
        return Value::character(std::string_view(c, f.width));
    }

    // The pieces of decoding, for the callers that read bytes themselves.
    static uint32_t le32(const uint8_t* p) noexcept
    {
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    }
    static uint64_t le64(const uint8_t* p) noexcept { return uint64_t{le32(p)} | (uint64_t{le32(p + 4)} << 32); }
    static bool logicalFromByte(char c) noexcept { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }
    static double doubleFromBytes(const uint8_t* p) noexcept
    {
        double d;
        std::memcpy(&d, p, 8);
        return d;
    }
    static int64_t dateTimeFromBytes(const uint8_t* p) noexcept
    {
        const auto jd = static_cast<int32_t>(le32(p));
        const auto ms = static_cast<int32_t>(le32(p + 4));
        if (jd <= 0 || jd == 0x20202020) [[unlikely]]
            return 0;
        return int64_t{jd} * kMsPerDay + (ms < 0 ? 0 : ms >= kMsPerDay ? kMsPerDay - 1 : ms);
    }
    // A number as N and F fields hold it: the same value parseNumericText
    // gives, read in one pass for the right-aligned digits tables hold.
    // With `wordBefore`, the 8 bytes before the end of the field may be read.
    static double parseFixedNumber(const char* p, size_t n, bool wordBefore = false) noexcept;
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // YYYYMMDD as D fields hold it: the Julian day, 0 for blanks or
    // anything that is not a date of the years 1 to 9999.
    static int32_t julianFromDigits(const char* p) noexcept;

private:
    bool bit(const uint8_t* rec, int n) const noexcept { return (rec[nullFlagsOffset_ + (n >> 3)] >> (n & 7)) & 1; }
    size_t varLength(const FieldPlan& f, const uint8_t* rec) const noexcept
    {
        if (f.varBit < 0 || !bit(rec, f.varBit))
            return f.width;
        const size_t n = rec[f.offset + f.width - 1];
        return n < f.width - 1 ? n : f.width - 1;
    }

    std::vector<FieldPlan> fields_;
    int nullFlagsOffset_ = 0;
};

[[gnu::always_inline]] inline double DecodePlan::parseFixedNumber(const char* p, size_t n, bool wordBefore) noexcept
{
    size_t i = 0;
    // The leading blanks a word at a time: numbers stand right-aligned. A
    // field narrower than a word is read with the bytes before it, which
    // count as blanks.
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    if (wordBefore && n > 0 && n < 8) {
        uint64_t w;
        std::memcpy(&w, p + n - 8, 8);
        w = (w >> (8 * (8 - n))) | (kBlanks & (~uint64_t{0} << (8 * n))); // the first byte is the lowest
        const uint64_t other = w ^ kBlanks;
        i = other ? static_cast<size_t>(std::countr_zero(other)) / 8 : n;
    }
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        if (const uint64_t other = w ^ kBlanks) {
            i += static_cast<size_t>(std::countr_zero(other)) / 8;
            break;
        }
    }
    while (i < n && p[i] == ' ')
        ++i;
    bool neg = false;
    if (i < n && p[i] == '-') {
        neg = true;
        ++i;
    }
    // Digits, one point, digits, then nothing but blanks: the fast way.
    // Up to 18 digits the mantissa is exact, and the value the one
    // parseNumericText gives.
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
        // Whole numbers need no division (and the divide is the slow step).
        const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
        return neg ? -v : v;
    }
    return parseNumericText(p, n);
}

} // namespace kw::rt
