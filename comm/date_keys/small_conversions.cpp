/*
 * Converts two kinds of fixed-length text: six digits into a day number, and leading zeros into
 * trailing blanks.
 */
#include "comm/date_keys/small_conversions.h"

#include "runtime/expr/date_literal.h"
#include "runtime/expr/settings.h"
#include "runtime/value/date.h"

namespace kw::comm {

namespace {

// Two digits, or -1.
int twoDigits(std::string_view text, size_t at)
{
    if (text.size() < at + 2)
        return -1;
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

int32_t date628(std::string_view text, bool monthFirst)
{
    if (text.size() != 6)
        return 0;
    const int first = twoDigits(text, 0);
    const int second = twoDigits(text, 2);
    const int third = twoDigits(text, 4);
    if (first < 0 || second < 0 || third < 0)
        return 0;
    // With monthFirst "030425" is month 3, day 4, year 25; without it the same text is year 3,
    // month 4, day 25.
    const int year = monthFirst ? third : first;
    const int month = monthFirst ? first : second;
    const int day = monthFirst ? second : third;
    const int fullYear = rt::expandYear(year, rt::settings());
    return rt::isValidYmd(fullYear, month, day) ? rt::julianFromYmd(fullYear, month, day) : 0;
}

std::string tol_zero(std::string_view text)
{
    const size_t zeros = text.find_first_not_of('0');
    // A text of zeros alone becomes blanks of the same length, and an empty text stays empty.
    if (zeros == std::string_view::npos)
        return std::string(text.size(), ' ');
    // For "0012" zeros is 2, which gives "12" followed by two blanks.
    return std::string(text.substr(zeros)) + std::string(zeros, ' ');
}

} // namespace kw::comm
