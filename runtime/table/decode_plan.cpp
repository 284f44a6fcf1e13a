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

int64_t DecodePlan::dateTimeFromBytes(const uint8_t* p) noexcept
{
    const auto jd = static_cast<int32_t>(le32(p));
    const auto ms = static_cast<int32_t>(le32(p + 4));
    if (jd <= 0 || jd == 0x20202020)
        return 0;
    return int64_t{jd} * kMsPerDay + std::clamp<int64_t>(ms, 0, kMsPerDay - 1);
}

int32_t DecodePlan::julianFromDigits(const char* p) noexcept
{
    uint64_t x;
    std::memcpy(&x, p, 8);
    // Every byte '0' to '9': its high nibble 3, and still 3 once 6 is added.
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    if (((x & kHigh) | (((x + 0x0606060606060606ull) & kHigh) >> 4)) != 0x3333333333333333ull)
        return 0;
    int d[8];
    for (int k = 0; k < 8; ++k)
        d[k] = p[k] - '0';
    const int year = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    const int month = d[4] * 10 + d[5];
    const int day = d[6] * 10 + d[7];
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return 0;
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int before = kDaysBefore[leap][month - 1];
    if (day > kDaysBefore[leap][month] - before)
        return 0;
    const int y = year - 1;
    // Julian day of the last day of the year before, then the days into this one.
    return 1721425 + 365 * y + y / 4 - y / 100 + y / 400 + before + day;
}

} // namespace kw::rt
