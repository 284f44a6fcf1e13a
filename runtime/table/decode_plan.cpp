#include "runtime/table/decode_plan.h"

#include "runtime/value/date.h"

#include <algorithm>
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

// Days before each month, in common and in leap years.
constexpr int kDaysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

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
        p.decimals = static_cast<int8_t>(f.decimals);
        if (h.nullFlagsOffset >= 0) {
            p.nullBit = static_cast<int16_t>(f.nullBit);
            p.varBit = static_cast<int16_t>(f.varLengthBit);
        }
        fields_.push_back(p);
    }
}

int32_t DecodePlan::julianFromDigits(const char* p) noexcept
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
