#pragma once
// Right-aligned numbers of up to 16 bytes read as two words, with no loop
// whose length depends on the digits: every byte is classified at once
// (blank, digit, point, minus), the shape checked with a few masks, and the
// digits turned into their value eight at a time. A loop per digit makes
// the branches after it hard to predict, as the number of digits varies
// from row to row.
#include <bit>
#include <cstdint>
#include <cstring>

namespace kw::rt::digit_words {

static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kBlanks = kOnes * ' ';

inline uint64_t load(const char* p) noexcept
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The high bit of each byte of x that equals c. Exact for every byte: the
// sum of two values under 0x80 cannot carry into the next byte.
constexpr uint64_t bytesEqual(uint64_t x, uint8_t c) noexcept
{
    const uint64_t e = x ^ (kOnes * c);
    return ~(((e & ~kHigh) + ~kHigh) | e) & kHigh;
}

// The high bit of each byte of x that is '0' to '9'.
constexpr uint64_t digitBytes(uint64_t x) noexcept
{
    const uint64_t t = x ^ (kOnes * '0');
    return ~(((t & ~kHigh) + kOnes * (0x80 - 10)) | t) & kHigh;
}

// Eight digit values (0 to 9, the most significant in the lowest byte) as
// one number.
constexpr uint64_t eightDigits(uint64_t v) noexcept
{
    v = v * 10 + (v >> 8); // byte 2k: the pair 2k, 2k + 1
    return ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
            ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
           32;
}

struct Parsed {
    bool ok = false; // false: not of the plain shape, read it another way
    bool negative = false;
    int fraction = 0; // digits after the point
    uint64_t mantissa = 0;
};

// The 16 characters lo (first 8, the first one the lowest byte), hi (last 8)
// in the plain shape: blanks, an optional minus, digits with at most one
// point among them and at least one digit, nothing after. All blanks read
// as zero.
// The 8 characters of x in the plain shape (see parseWindow): the branch
// free reading of most numbers, whose digits fit in a word.
[[gnu::always_inline]] inline Parsed parseWord(uint64_t x) noexcept
{
    const uint64_t blank = bytesEqual(x, ' ');
    const uint64_t digit = digitBytes(x);
    const uint64_t point = bytesEqual(x, '.');
    Parsed r;
    const uint64_t nonBlank = ~blank & kHigh;
    if (nonBlank == 0) {
        r.ok = true;
        return r;
    }
    // The first byte that is no blank, the blanks exactly the bytes before
    // it, from there on digits and one point at most, a minus only first.
    const uint64_t first = nonBlank & (~nonBlank + 1);
    const int firstBit = std::countr_zero(first); // 7, 15, .. 63
    const bool negative = ((x >> (firstBit - 7)) & 0xFF) == '-';
    const uint64_t from = kHigh & ~(first - 1);
    r.ok = (blank == (kHigh & (first - 1))) & ((digit | point | (negative ? first : 0)) == from) &
           ((point & (point - 1)) == 0) & (digit != 0);
    // Digit values, zero elsewhere (a digit byte's low half is its value);
    // the bytes before the point moved up over it, so that the digits stand
    // side by side.
    const uint64_t values = x & ((digit >> 3) - (digit >> 7));
    const uint64_t before = (point >> 7) - 1; // every byte when there is no point
    r.mantissa = eightDigits(((values & before) << (point != 0 ? 8 : 0)) | (values & ~before));
    // No point, or a point last: ctz 63, no digits after it.
    r.fraction = 7 - std::countr_zero(point | (uint64_t{1} << 63)) / 8;
    r.negative = negative;
    return r;
}

// Where a field's decimals put the point in the last word of a number.
struct FixedPoint {
    uint64_t lead = 0;               // bytes of the word before the field: read as blanks
    uint64_t wholeBytes = ~uint64_t{0}; // bytes before the point
    uint64_t pointByte = 0;          // 0xFF at the point's byte; 0 without decimals
    uint64_t point = 0;              // '.' there
    unsigned shift = 0;              // 8 with a point: the whole digits move up over it
};

// For the last 8 bytes of a field of the given width and decimals
// (decimals below the width and at most 6).
constexpr FixedPoint fixedPoint(unsigned width, unsigned decimals) noexcept
{
    FixedPoint s;
    s.lead = width >= 8 ? 0 : ~uint64_t{0} >> (8 * width);
    if (decimals > 0) {
        const unsigned k = 8 * (7 - decimals);
        s.wholeBytes = (uint64_t{1} << k) - 1;
        s.pointByte = uint64_t{0xFF} << k;
        s.point = uint64_t{'.'} << k;
        s.shift = 8;
    }
    return s;
}

// The last word of a number as its field's decimals shape it: blanks, an
// optional minus, digits, and the point (if any) where the decimals put it.
// False for anything else, which is read another way.
[[gnu::always_inline]] inline bool readFixedPoint(uint64_t x, const FixedPoint& s, uint64_t& mantissa,
                                                  bool& negative) noexcept
{
    x = (x & ~s.lead) | (kBlanks & s.lead);
    const uint64_t blank = bytesEqual(x, ' ');
    const uint64_t digit = digitBytes(x);
    const uint64_t nonBlank = ~blank & kHigh;
    const uint64_t first = nonBlank & (~nonBlank + 1); // 0 when all are blanks
    const uint64_t below = first - 1;
    negative = ((x >> (std::countr_zero(first) - 7)) & 0xFF) == '-';
    const uint64_t need = kHigh & ~below & ~s.pointByte & ~(negative ? first : 0);
    // Digit values, zero elsewhere (a digit byte's low half is its value),
    // the whole digits moved up over the point.
    const uint64_t values = x & ((digit >> 3) - (digit >> 7));
    mantissa = eightDigits(((values & s.wholeBytes) << s.shift) | (values & ~s.wholeBytes));
    return (blank == (kHigh & below)) & (digit == need) & ((x & s.pointByte) == s.point);
}

__extension__ typedef unsigned __int128 u128;

inline Parsed parseWindow(uint64_t lo, uint64_t hi) noexcept
{
    const u128 w = (u128{hi} << 64) | lo;
    const auto both = [](uint64_t l, uint64_t h) { return (u128{h} << 64) | l; };
    const u128 blank = both(bytesEqual(lo, ' '), bytesEqual(hi, ' '));
    const u128 digit = both(digitBytes(lo), digitBytes(hi));
    const u128 point = both(bytesEqual(lo, '.'), bytesEqual(hi, '.'));
    const u128 minus = both(bytesEqual(lo, '-'), bytesEqual(hi, '-'));
    const u128 high = both(kHigh, kHigh);
    Parsed r;
    const u128 nonBlank = ~blank & high;
    if (nonBlank == 0) {
        r.ok = true;
        return r;
    }
    // The first byte that is no blank; the blanks all before it, a minus
    // only there, one point at most, nothing but these and digits.
    const u128 first = nonBlank & (~nonBlank + 1);
    const bool shaped = (blank & ~(first - 1)) == 0 && (minus & ~first) == 0 && (point & (point - 1)) == 0 &&
                        ((blank | digit | point | minus) ^ high) == 0 && digit != 0;
    if (!shaped)
        return r;
    // Digit values, zero elsewhere; the bytes before the point moved up
    // over it, so that the digits stand side by side.
    // (A digit byte less '0' is its low half: no borrow from the next byte.)
    const u128 values = w & ((digit >> 7) * 0x0F);
    const u128 before = (point >> 7) - 1; // all bytes when there is no point
    const u128 joined = ((values & before) << (point != 0 ? 8 : 0)) | (values & ~before);
    r.ok = true;
    r.negative = minus != 0;
    const auto pointLo = static_cast<uint64_t>(point);
    const auto pointHi = static_cast<uint64_t>(point >> 64);
    r.fraction = pointLo != 0 ? 15 - std::countr_zero(pointLo) / 8 : pointHi != 0 ? 7 - std::countr_zero(pointHi) / 8 : 0;
    r.mantissa = eightDigits(static_cast<uint64_t>(joined)) * 100000000 + eightDigits(static_cast<uint64_t>(joined >> 64));
    return r;
}

} // namespace kw::rt::digit_words
