/*
 * Trims text and compares names for the other list-view code. sameName compares the nameKey of
 * both sides, so outer blanks, tabs and line ends do not count, while blanks inside a name do.
 */
#include "lists/listview_setup/definition_text.h"

#include "runtime/value/text_case.h"

namespace kw::lists {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string trimmed(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string nameKey(std::string_view s) { return rt::upperAscii(trimmed(s)); }

bool sameName(std::string_view a, std::string_view b) { return nameKey(a) == nameKey(b); }

} // namespace kw::lists
