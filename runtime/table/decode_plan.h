#pragma once
// How the fields of a table's records are read, worked out once when the
// table is opened: each field's offset, width, decimals, null and length
// bits, and the one routine that turns its bytes into a value. Reading a
// field of the current row is then a lookup and one call, with nothing
// checked again that the header settled.
#include "runtime/table/dbf_format.h"
#include "runtime/table/digit_words.h"
#include "runtime/value/date.h"
#include "runtime/value/value.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kw::rt {

// Bytes are read a word at a time, the first byte the lowest.
static_assert(std::endian::native == std::endian::little);

enum class FieldCodec : uint8_t {
    Text,
    VarText,
    Number,
    Date,
    DateTime,
    Logical,
    Integer,
    Currency,
    Double,
    Memo,
    // How the plan reads numbers of up to 8 and of 9 to 16 bytes (see
    // DecodePlan); a field's codec is Number.
    NumberWord,
    NumberPair,
};

struct FieldPlan;
// The routine that reads one field of a record (not a memo): chosen once per
// field, so that reading a field is one call whose target the field fixes,
// with nothing left to test on its kind.
using FieldDecoder = Value (*)(const FieldPlan&, const uint8_t* rec);

struct FieldPlan {
    uint32_t offset = 0;
    uint32_t width = 0;
    FieldCodec codec = FieldCodec::Text;
    int8_t decimals = 0;
    int16_t nullBit = -1; // -1: not nullable
    int16_t varBit = -1;  // V and Q: the value is shorter than the width
    // The null and length bits as a byte of the record and a mask (the mask
    // 0 when there is none).
    uint8_t nullMask = 0;
    uint8_t varMask = 0;
    uint32_t nullByte = 0;
    uint32_t varByte = 0;
    digit_words::FixedPoint fixed; // a number read by its last word
    FieldDecoder kept = nullptr; // texts copied
    FieldDecoder lent = nullptr; // texts lend the record's bytes
};

class DecodePlan {
public:
    DecodePlan() = default;
    explicit DecodePlan(const DbfHeader& h);

    int size() const noexcept { return static_cast<int>(count_); }
    // Whether i is a user field's index (0-based), in one compare.
    bool has(int i) const noexcept { return static_cast<uint32_t>(i) < count_; }
    // User fields, 0-based; the caller checks the index.
    const FieldPlan& operator[](int i) const noexcept { return fields_[static_cast<size_t>(i)]; }

    bool isNull(const FieldPlan& f, const uint8_t* rec) const noexcept { return f.nullBit >= 0 && bit(rec, f.nullBit); }
    // The value of a field that is not a memo. With `borrow`, texts lend
    // the record's bytes (Value::borrowedText) instead of copying them.
    Value decode(const FieldPlan& f, const uint8_t* rec, bool borrow) const
    {
        return (borrow ? f.lent : f.kept)(f, rec);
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
    // The same for any width and shape, a byte at a time.
    static double parseFixedNumberSlow(const char* p, size_t n) noexcept;
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // YYYYMMDD as D fields hold it: the Julian day, 0 for blanks or
    // anything that is not a date of the years 1 to 9999.
    static int32_t julianFromDigits(const char* p) noexcept;
    // Days before each month, in common and in leap years.
    static constexpr int kDaysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                               {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

private:
    bool bit(const uint8_t* rec, int n) const noexcept { return (rec[nullFlagsOffset_ + (n >> 3)] >> (n & 7)) & 1; }

    std::vector<FieldPlan> fields_;
    uint32_t count_ = 0;
    int nullFlagsOffset_ = 0;
};

[[gnu::always_inline]] inline double DecodePlan::parseFixedNumber(const char* p, size_t n, bool wordBefore) noexcept
{
    // The field as the last bytes of a 16-byte window, the bytes before it
    // made blanks. A field narrower than a word is read with the bytes
    // before it in the record when there are 8 of them.
    using namespace digit_words;
    uint64_t lo = kBlanks, hi;
    if (n > 8 && n <= 16) {
        const unsigned pad = 8 * (16 - static_cast<unsigned>(n));
        lo = pad ? (load(p) << pad) | (kBlanks >> (64 - pad)) : load(p);
        hi = load(p + n - 8);
    } else if (n == 8 || (wordBefore && n > 0 && n < 8)) {
        const unsigned pad = 8 * (8 - static_cast<unsigned>(n));
        hi = pad ? (load(p + n - 8) & (~uint64_t{0} << pad)) | (kBlanks >> (64 - pad)) : load(p);
    } else {
        return parseFixedNumberSlow(p, n);
    }
    const Parsed r = lo == kBlanks ? parseWord(hi) : parseWindow(lo, hi);
    if (!r.ok) [[unlikely]]
        return parseFixedNumberSlow(p, n);
    // Up to 16 digits the mantissa is exact, and the value the one
    // parseNumericText gives; whole numbers need no (slow) division.
    const double v = r.fraction ? static_cast<double>(r.mantissa) / kPow10[r.fraction] : static_cast<double>(r.mantissa);
    return r.negative ? -v : v;
}

inline int32_t DecodePlan::julianFromDigits(const char* p) noexcept
{
    uint64_t x;
    std::memcpy(&x, p, 8);
    // Every byte '0' to '9': its high nibble 3, and still 3 once 6 is added.
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    if (((x & kHigh) | (((x + 0x0606060606060606ull) & kHigh) >> 4)) != 0x3333333333333333ull)
        return 0;
    // The digits by pairs in one word: byte 2k holds 10 * digit 2k + digit 2k + 1
    // (the bytes are in the order they lie, the first the lowest).
    const uint64_t d = x - 0x3030303030303030ull;
    const uint64_t pairs = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFull;
    const auto year = static_cast<uint32_t>((pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF));
    const auto month = static_cast<uint32_t>((pairs >> 32) & 0xFF);
    const auto day = static_cast<uint32_t>(pairs >> 48);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return 0;
    // Divisible by 400: by 100 and by 16.
    const int leap = (year & 3) == 0 && (year % 100 != 0 || (year & 15) == 0);
    const int before = kDaysBefore[leap][month - 1];
    if (static_cast<int>(day) > kDaysBefore[leap][month] - before)
        return 0;
    const uint32_t y = year - 1;
    // Julian day of the last day of the year before, then the days into this one.
    return static_cast<int32_t>(1721425 + 365 * y + y / 4 - y / 100 + y / 400) + before + static_cast<int>(day);
}

} // namespace kw::rt
