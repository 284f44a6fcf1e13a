/*
 * Builds one-line display texts from separate fields. The functions keep no state and return new
 * strings; strcsz is the one that builds on another, taking its ZIP from zipstrip. A part counts
 * as blank when nothing is left of it after trimming, and its separator is then left out too.
 */
#include "core/contacts/address_lines.h"
#include "runtime/value/text_trim.h"

#include "core/utilities/utilities_text.h"

#include <cctype>
#include <cstdio>

namespace kw::core {

namespace {

bool blank(std::string_view s) { return rt::trimmed(s).empty(); }

// Skips blanks and stops at the first other character that is not a digit: " 9" gives 9, "1:"
// gives 1 and empty text gives 0.
int number(std::string_view digits)
{
    int n = 0;
    for (char c : digits) {
        if (c == ' ')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string csz(std::string_view city, std::string_view state, std::string_view zip, std::string_view zip4)
{
    std::string line;
    if (!blank(city)) {
        line = rt::trimmed(city);
        line += line.back() == ',' ? " " : ", ";
    }
    if (!blank(state)) {
        line += rt::trimmed(state);
        line += "  ";
    }
    if (!blank(zip))
        line += rt::trimmed(zip);
    if (!blank(zip4)) {
        line += '-';
        line += rt::trimmed(zip4);
    }
    return line;
}

std::string zipstrip(std::string_view zip)
{
    std::string z = rt::trimmed(zip);
    // Only the length is tested: "12345-" becomes "12345", while a ZIP of five or nine characters
    // stays whole.
    if (z.size() == 6)
        z.pop_back();
    return z;
}

std::string strcsz(std::string_view city, std::string_view state, std::string_view zip)
{
    const std::string c = rt::trimmed(city);
    const std::string z = zipstrip(zip);
    std::string place;
    if (!blank(state)) {
        place = std::string(state);
        place += "  ";
    }
    if (!blank(std::string_view(z).substr(0, 5)))
        place += z;
    if (c.empty())
        return place;
    if (blank(place))
        return c;
    // The result is not trimmed: a state without a ZIP leaves its two blanks at the end.
    return c + ", " + place;
}

std::string strphone(std::string_view phone, std::string_view extension)
{
    std::string line(phone);
    if (!blank(extension)) {
        line += " x.";
        line += rt::trimmed(extension);
    }
    return line;
}

std::string strcontact(std::string_view salutation, std::string_view first, std::string_view middle,
                       std::string_view last, std::string_view title)
{
    std::string line;
    if (!blank(salutation))
        line += rt::trimmed(salutation) + ' ';
    if (!blank(first))
        line += rt::trimmed(first) + ' ';
    if (!blank(middle))
        line += rt::trimmed(middle) + ". ";
    if (!blank(last))
        line += rt::trimmed(last);
    if (!blank(title)) {
        if (!line.empty())
            line += ", ";
        line += rt::trimmed(title);
    }
    // Without a last name and title the line ends in a separator blank, which goes here.
    return rt::trimmed(line);
}

std::string timeampm(std::string_view time)
{
    // The hour alone picks the suffix, and 12 itself is not reduced: "00:30" gives "12:30am",
    // "12:15" gives "12:15pm" and "23:10" gives "11:10pm".
    const int hour = number(time.substr(0, 2));
    const std::string minutes(time.size() > 3 ? time.substr(3, 2) : std::string_view());
    int shown = hour;
    if (hour == 0)
        shown = 12;
    else if (hour >= 13 && hour <= 23)
        shown = hour - 12;
    char h[16];
    std::snprintf(h, sizeof h, "%02d", shown);
    return std::string(h) + ":" + minutes + (hour >= 12 ? "pm" : "am");
}

} // namespace kw::core
