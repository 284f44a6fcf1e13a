/*
 * Tidies, splits and joins texts and formats numbers and codes for display. The functions hold no
 * state between calls; str_pack is the one that changes its argument, so that repeated calls walk
 * through a text line by line. The others build and return a new value.
 */
#include "core/utilities/utilities_text.h"

#include "runtime/expr/builtins.h"
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/value/text_trim.h"

#include <cmath>

namespace kw::core {

using namespace kw::rt;

namespace {

bool crlfAt(const std::string& s, size_t i) { return i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n'; }

// VAL of a text, as the language reads it (no hexadecimal or other forms
// of the C library).
double valueOf(std::string_view s)
{
    // The built-in is looked up once and the pointer kept for later calls.
    static const BuiltinInfo* const val = findBuiltin("VAL");
    const Value arg = Value::character(s);
    return val->fn(settings(), std::span<const Value>(&arg, 1)).number();
}

// Text going into HTML stays text.
std::string htmlEscaped(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        default: r += c;
        }
    }
    return r;
}

} // namespace

// First trims both ends, then makes one pass that deletes in place. The index moves on only when
// nothing was deleted, so each deletion is followed by a new look at the same position, which is
// how longer runs shrink to one.
std::string str_strip(std::string_view text, bool upper)
{
    std::string s(text);
    if (upper)
        for (char& c : s)
            c = static_cast<char>(fn::upperByte(static_cast<unsigned char>(c)));
    const auto edge = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    size_t b = 0;
    while (b < s.size() && edge(s[b]))
        ++b;
    size_t e = s.size();
    while (e > b && edge(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    size_t i = 0;
    while (i < s.size()) {
        if (crlfAt(s, i) && crlfAt(s, i + 2))
            s.erase(i + 2, 2);
        else if (crlfAt(s, i) && i + 2 < s.size() && s[i + 2] == ' ')
            s.erase(i + 2, 1);
        else if (s[i] == ' ' && crlfAt(s, i + 1))
            s.erase(i, 1);
        else if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ')
            s.erase(i + 1, 1);
        else
            ++i;
    }
    return s;
}

std::string str_pack(std::string& source, int wanted)
{
    if (wanted <= 0)
        return {};
    const std::string s = rt::trimmed(source);
    const size_t want = static_cast<size_t>(wanted);
    // The extra 1 lets a break directly after a full line count: with 5 wanted, "HELLO" followed
    // by CR LF is cut at that break.
    const size_t reach = std::min(s.size(), want) + 1; // 1-based last start of a break
    const size_t brk = s.find("\r\n");
    if (brk != std::string::npos && brk + 1 <= reach) {
        source = s.substr(brk + 2);
        return s.substr(0, brk);
    }
    // Comes after the break test, because a text that fits may still hold several lines.
    if (s.size() <= want) {
        source.clear();
        return s;
    }
    // The right-most blank at 1-based positions want+1 down to 2.
    for (size_t p = want + 1; p >= 2; --p) {
        // Position want+1 is included because the blank itself is dropped: "HELLO WORLD" with 5
        // wanted finds it at position 6 and returns all of "HELLO". Stopping at 2 keeps at least
        // one character in the line, so the source always gets shorter.
        if (s[p - 1] == ' ') {
            source = s.substr(p);
            return s.substr(0, p - 1);
        }
    }
    source = s.substr(want);
    return s.substr(0, want);
}

std::string boxstring(std::span<const std::string> texts)
{
    std::string r;
    for (const std::string& t : texts) {
        const std::string v = rt::trimmed(t);
        if (v.empty())
            continue;
        // The break goes in front of each text but the first one kept, so skipped texts leave no
        // empty lines.
        if (!r.empty())
            r += "\r\n";
        r += v;
    }
    return r;
}

std::string boxhtml(std::span<const std::string> texts)
{
    std::string r = "<p>";
    for (const std::string& t : texts) {
        const std::string v = rt::trimmed(t);
        if (!v.empty())
            r += htmlEscaped(v) + "<br>";
    }
    r += "</p>";
    // Only the loop can have written this tail, since markup inside the texts has been escaped.
    // "<p>a<br></p>" becomes "<p>a</p>".
    const std::string tail = "<br></p>";
    if (r.size() >= tail.size() && r.compare(r.size() - tail.size(), tail.size(), tail) == 0)
        r.replace(r.size() - tail.size(), tail.size(), "</p>");
    return r;
}

std::string ape(std::string_view area, std::string_view phone, std::string_view extension)
{
    // Seven characters are counted after trimming, so "5551234" gives "555-1234", while a number
    // that already has its hyphen gives "".
    const std::string p = rt::trimmed(phone);
    if (p.size() != 7)
        return {};
    std::string r;
    const std::string a = rt::trimmed(area);
    if (!a.empty() && valueOf(a) > 0)
        r = "(" + a + ") ";
    r += p.substr(0, 3) + "-" + p.substr(3);
    const std::string x = rt::trimmed(extension);
    if (!x.empty() && valueOf(x) > 0)
        r += " X" + x;
    return r;
}

std::string numlets(double number)
{
    // Sign and fraction are dropped first, so -21.7 is treated as 21 and gives "st".
    const double w = std::trunc(std::fabs(number));
    // 11, 12 and 13 in the last two digits read "th": 111th, 212th.
    const double lastTwo = std::fmod(w, 100.0);
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13)
        return "th";
    switch (static_cast<int>(std::fmod(w, 10.0))) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string commachr(std::string_view digits)
{
    std::string d = rt::trimmed(digits);
    if (d.empty())
        d = "1000000";
    std::string r;
    const size_t n = d.size();
    for (size_t i = 0; i < n; ++i) {
        // n - i is the number of characters still to come: "1234567" gets its commas at i = 1 and
        // i = 4 and reads "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            r += ',';
        r += d[i];
    }
    return r;
}

int getprecision(const Value& v)
{
    if (!v.isNumber())
        return -1;
    // Counts in the text form under the current settings, so "12.50" has 2 decimals although its
    // last digit is 0.
    const std::string t = numberText(v, settings());
    const size_t dot = t.find('.');
    if (dot == std::string::npos)
        return 0;
    size_t n = 0;
    for (size_t i = dot + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        ++n;
    return static_cast<int>(n);
}

// Returns a when the two are equal.
double min_val(double a, double b) { return b < a ? b : a; }

std::string legalfilename(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return r;
}

// Each position has its own offset from the digit, and a fixed character parts the two groups of
// five: "012345678905" becomes "P12345pFGHI@e". Missing positions count as 0, and characters after
// the twelfth are ignored.
std::string upca(std::string_view code)
{
    const auto digit = [&](size_t i) {
        return i < code.size() && code[i] >= '0' && code[i] <= '9' ? code[i] - '0' : 0;
    };
    std::string r;
    r += static_cast<char>(80 + digit(0));
    for (size_t i = 1; i <= 5; ++i)
        r += static_cast<char>(48 + digit(i));
    r += static_cast<char>(112);
    for (size_t i = 6; i <= 10; ++i)
        r += static_cast<char>(64 + digit(i));
    r += static_cast<char>(96 + digit(11));
    return r;
}

} // namespace kw::core
