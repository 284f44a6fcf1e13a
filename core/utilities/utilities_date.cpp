/*
 * Converts between Julian day numbers and the packed numbers and fixed-width texts of dates, and
 * formats times. Readers cut the parts out by position or division and hand them to julianFromYmd;
 * writers split the day with ymdFromJulian and pad each part. A day of 0 or less is written as
 * blanks of the full width, so fixed columns keep their place, or as 0 where the result is a
 * number.
 */
#include "core/utilities/utilities_date.h"

#include "runtime/expr/fn_common.h"
#include "runtime/os/clock.h"
#include "runtime/value/date.h"

#include <cmath>
#include <cstdio>

namespace kw::core {

using namespace kw::rt;

namespace {

int32_t fromYyyymmdd(int64_t n)
{
    if (n <= 0)
        return 0;
    // Splits by division: 20030704 gives 2003, 7 and 4.
    return julianFromYmd(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100), static_cast<int>(n % 100));
}

int64_t whole(double v)
{
    // Tested before the cast, because casting a double outside the range of int64_t is undefined;
    // NaN and the infinities become 0 as well.
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return 0;
    return static_cast<int64_t>(std::trunc(v));
}

// VAL of a piece of text: leading blanks, digits up to the first other
// character; 0 when there are none.
int valOf(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    int v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Tested after each digit, so v cannot overflow however long the text is; a number above
        // 1,000,000 reads as 0.
        if (v > 1'000'000)
            return 0;
    }
    return v;
}

std::string_view piece(std::string_view s, size_t from, size_t count = std::string_view::npos)
{
    // substr throws when the start lies past the end, so a text that is too short gives an empty
    // piece, which valOf reads as 0.
    return from < s.size() ? s.substr(from, count) : std::string_view{};
}

std::string two(int n)
{
    char b[16];
    // The remainder lets a full year be passed in: 2003 gives "03".
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

std::string four(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

// "0"-"9" are 0-9, "A" onwards 10 onwards; -1 for anything else.
int codeDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

std::string hms(int64_t h, int64_t m, int64_t s)
{
    char b[48];
    std::snprintf(b, sizeof b, "%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
    return b;
}

} // namespace

int32_t datenum(double number)
{
    int64_t n = whole(number);
    if (n >= 10'000'000 && n <= 99'999'999)
        return fromYyyymmdd(n);
    // 30704 becomes 20030704 and 990704 becomes 19990704. The second addend also serves CYYMMDD:
    // 1030704 becomes 20030704.
    n += n < 810101 ? 20'000'000 : 19'000'000;
    return fromYyyymmdd(n);
}

int32_t date8or6(double number)
{
    int64_t n = whole(number);
    // Six digits take the century datenum gives them: 1981-1999, else the 2000s.
    if (n < 1'000'000)
        n += n < 810101 ? 20'000'000 : 19'000'000;
    return fromYyyymmdd(n);
}

std::string date827(int32_t jd)
{
    if (jd <= 0)
        return std::string(7, ' ');
    const Ymd d = ymdFromJulian(jd);
    // 4 July 2003 gives "1030704", and the same day in 1999 gives "0990704".
    return std::string(d.year / 100 == 19 ? "0" : "1") + two(d.year) + two(d.month) + two(d.day);
}

std::string date8c(int32_t jd)
{
    if (jd <= 0)
        return std::string(8, ' ');
    const Ymd d = ymdFromJulian(jd);
    return two(d.month) + two(d.day) + four(d.year);
}

int32_t date8d(std::string_view text)
{
    return julianFromYmd(valOf(piece(text, 4)), valOf(piece(text, 0, 2)), valOf(piece(text, 2, 2)));
}

int32_t date8n(int32_t jd)
{
    if (jd <= 0)
        return 0;
    const Ymd d = ymdFromJulian(jd);
    // Being a number, the result loses its leading zeros: 4 July 2003 gives 30704, which datenum
    // turns back into the same day.
    return (d.year % 100) * 10000 + d.month * 100 + d.day;
}

std::string date10c(int32_t jd)
{
    if (jd <= 0)
        return std::string(10, ' ');
    const Ymd d = ymdFromJulian(jd);
    return four(d.year) + "-" + two(d.month) + "-" + two(d.day);
}

int32_t date10d(std::string_view text)
{
    return julianFromYmd(valOf(piece(text, 0, 4)), valOf(piece(text, 5, 2)), valOf(piece(text, 8, 2)));
}

int32_t vrs2date(std::string_view v)
{
    if (v.size() < 4)
        return 0;
    // The second character is not looked at: "D.74" gives 13, 7 and 4, which is 4 July 2003.
    const int y = codeDigit(v[0]);
    const int m = codeDigit(v[2]);
    const int d = codeDigit(v[3]);
    if (y < 0 || m < 0 || d < 0)
        return 0;
    return julianFromYmd(1990 + y, m, d);
}

std::string xmldatetime(int64_t localMs, int format, const QTimeZone& zone)
{
    if (format != 1 && format != 2 && format != 3)
        return {};
    if (localMs <= 0)
        return {};
    // Converted before the day is split off, so date and weekday are those of universal time:
    // 20:30 on 4 July, four hours west, becomes 00:30 on 5 July.
    const int64_t utc = localToUniversal(localMs, zone);
    const int32_t jd = static_cast<int32_t>(utc / kMsPerDay);
    const Ymd d = ymdFromJulian(jd);
    const int64_t secs = utc % kMsPerDay / 1000;
    const std::string time = hms(secs / 3600, secs / 60 % 60, secs % 60);
    const std::string day(fn::dayName(dayOfWeek(jd)).substr(0, 3));
    const std::string month(fn::monthName(d.month).substr(0, 3));
    switch (format) {
    case 1: return date10c(jd) + "T" + time + "Z";
    case 2: return day + ", " + two(d.day) + " " + month + " " + four(d.year) + " " + time + " GMT";
    default: return day + " " + month + " " + two(d.day) + " " + time + " GMT " + four(d.year);
    }
}

double wordtoint(std::string_view bytes, bool isSigned)
{
    // Starts from the last byte, the most significant: bytes 1 and 2 give 2 * 256 + 1 = 513. A
    // double holds whole numbers exactly up to 2^53, so six bytes always fit.
    double v = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        v = v * 256 + static_cast<unsigned char>(bytes[i]);
    // Four bytes of 255 give 4294967295 and so -1. Shorter texts never reach the limit: two bytes
    // of 255 stay 65535 even when signed.
    if (isSigned && v >= 2147483648.0)
        v -= 4294967296.0;
    return v;
}

int tim_bias() { return activeTimeBiasSeconds(); }

std::string sectochar(double seconds)
{
    // Wraps to one day: 90000 gives "01:00:00". The remainder of a negative number is negative, so
    // a day is added: -3600 gives "23:00:00".
    int64_t s = whole(seconds) % 86400;
    if (s < 0)
        s += 86400;
    return hms(s / 3600, s / 60 % 60, s % 60);
}

std::string wait_timer(int64_t startMs, int64_t endMs)
{
    const double diff = static_cast<double>(endMs - startMs) / 1000.0;
    // Halves round away from zero, so 1500 ms counts as 2 seconds. The sign is put back below only
    // when something is left: -400 ms gives "00:00:00" without a minus.
    int64_t s = static_cast<int64_t>(std::llround(std::fabs(diff)));
    std::string r = hms(s / 3600, s / 60 % 60, s % 60);
    return diff < 0 && s > 0 ? "-" + r : r;
}

} // namespace kw::core
