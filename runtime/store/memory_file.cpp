/*
 * Turns a list of named values into lines of text and rebuilds the list from such text. Writing
 * goes value by value through appendScalar(), which puts a kind letter and the content on a line;
 * reading splits the text into lines and takes them apart with a Cursor, so that readScalar()
 * mirrors appendScalar(). The two sides have to change together. A departure from the format ends
 * in damaged(), which throws before a list is handed out. Saving and loading add the path rule and
 * the file access, and the name patterns work on finished lists.
 */
#include "runtime/store/memory_file.h"

#include "runtime/os/files.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace kw::rt {

namespace {

constexpr std::string_view kHeader = "KWANTA MEMORY FILE 1";

// Writer and reader share this test, so a name that was saved is accepted again. It also keeps
// spaces out of names, which Cursor::word() needs to tell the name from the content.
bool validName(std::string_view name)
{
    if (name.empty() || name.size() > 254)
        return false;
    // The cast matters because std::isalpha() is undefined for a negative char, which a byte above
    // 0x7f can be.
    auto c0 = static_cast<unsigned char>(name[0]);
    if (!(std::isalpha(c0) || c0 == '_'))
        return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (!(std::isalnum(c) || c == '_'))
            return false;
    }
    return true;
}

// Line breaks inside the bytes become \x0d and \x0a, so one value stays on one line and
// splitLines() cannot cut it in two.
void appendQuoted(std::string& out, std::string_view bytes)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            // High half first: byte 0xe9 gives hex[14] and hex[9], written as \xe9.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += '"';
}

// std::to_chars ignores the locale and writes the shortest form that reads back as the same
// double. It adds no closing zero, so the end comes from r.ptr.
template <typename T>
std::string numberText(T v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Has three forms that parseDate() takes back: "-" for day 0, YYYY-MM-DD, and "@" with the bare
// day number for what the calendar form cannot carry.
std::string dateText(int32_t jd)
{
    if (jd == 0)
        return "-";
    const Ymd d = ymdFromJulian(jd);
    // The calendar form is used only if it converts back to the same day number and its year fits
    // four digits; parseDate() insists on exactly ten characters.
    if (d.year < 1 || d.year > 9999 || julianFromYmd(d.year, d.month, d.day) != jd)
        return "@" + numberText(jd);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string dateTimeText(int64_t ms)
{
    if (ms == 0)
        return "-";
    const int64_t jd = ms / kMsPerDay;
    const int64_t rest = ms % kMsPerDay;
    // Tested before the cast below, which would otherwise cut a large day number down to 32 bits.
    if (ms < 0 || jd > std::numeric_limits<int32_t>::max())
        return "@" + numberText(ms);
    const std::string date = dateText(static_cast<int32_t>(jd));
    // A time within day 0 gets "-" from dateText() although it is not empty. So 5 ms is written as
    // "@5" and not as a dash followed by a time.
    if (date.empty() || date[0] == '@' || date == "-")
        return "@" + numberText(ms);
    char buf[32];
    // A rest of 45,296,789 ms gives 12 hours, 754 % 60 = 34 minutes, 45,296 % 60 = 56 seconds and
    // 789 ms, written T12:34:56.789.
    std::snprintf(buf, sizeof buf, "T%02d:%02d:%02d.%03d", static_cast<int>(rest / 3'600'000),
                  static_cast<int>(rest / 60'000 % 60), static_cast<int>(rest / 1000 % 60),
                  static_cast<int>(rest % 1000));
    return date + buf;
}

// Everything after the kind letter (and name) of one scalar.
void appendScalar(std::string& out, const Value& v)
{
    // Each case starts with exactly one kind letter; memoryFileText() relies on that when it
    // inserts the name after the first character.
    switch (v.kind()) {
    case ValueKind::Character:
        out += "C ";
        appendQuoted(out, v.text());
        break;
    case ValueKind::Numeric: out += "N " + numberText(v.number()) + " " + numberText(v.decimals()); break;
    case ValueKind::Integer: out += "I " + numberText(v.integerValue()); break;
    case ValueKind::Currency: out += "Y " + numberText(v.currencyUnits()); break;
    case ValueKind::Date: out += "D " + dateText(v.julianDay()); break;
    case ValueKind::DateTime: out += "T " + dateTimeText(v.dateTimeMs()); break;
    case ValueKind::Logical: out += v.logical() ? "L T" : "L F"; break;
    case ValueKind::Null: out += "X"; break;
    // Reached only for array elements, as memoryFileText() deals with whole objects and arrays
    // itself. Writing a placeholder instead of nothing keeps the element count equal to the
    // dimensions.
    case ValueKind::Object:
    case ValueKind::Array: out += "L F"; break;
    }
}

// ---- reading ----

[[noreturn]] void damaged(size_t lineNo, std::string_view why)
{
    throw RuntimeError(err::NotAMemoryFile,
                       "Not a valid memory file (line " + std::to_string(lineNo) + ": " + std::string(why) + ").");
}

// The unread rest of one line. It only views the text, which must outlive it; lineNo counts from 1
// and serves the error messages.
struct Cursor {
    std::string_view text;
    size_t lineNo;

    bool atEnd() const { return text.empty(); }
    std::string_view word()
    {
        // Takes one space as the separator: "A aprices 2 3" gives "A" and leaves "aprices 2 3".
        // Two spaces in a row give an empty word, which number() refuses.
        const size_t sp = text.find(' ');
        std::string_view w = text.substr(0, sp);
        text = sp == std::string_view::npos ? std::string_view() : text.substr(sp + 1);
        return w;
    }
    template <typename T>
    T number()
    {
        std::string_view w = word();
        T v{};
        auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word has to be used up: from "12x" std::from_chars would read 12 and stop at
        // the x, which counts as damage here.
        if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size())
            damaged(lineNo, "bad number");
        return v;
    }
    void expectEnd()
    {
        if (!text.empty())
            damaged(lineNo, "unexpected text at the end of the line");
    }
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes appendQuoted() and leaves the cursor right behind the closing quote, so that expectEnd()
// in readScalar() catches whatever follows it.
std::string readQuoted(Cursor& cur)
{
    std::string_view t = cur.text;
    if (t.empty() || t[0] != '"')
        damaged(cur.lineNo, "text must be quoted");
    std::string out;
    size_t i = 1;
    for (;;) {
        if (i >= t.size())
            damaged(cur.lineNo, "unterminated text");
        const char ch = t[i];
        if (ch == '"') {
            ++i;
            break;
        }
        if (ch == '\\') {
            if (i + 1 >= t.size())
                damaged(cur.lineNo, "bad escape");
            const char e = t[i + 1];
            if (e == '"' || e == '\\') {
                out += e;
                i += 2;
            } else if (e == 'x' && i + 3 < t.size() && hexDigit(t[i + 2]) >= 0 && hexDigit(t[i + 3]) >= 0) {
                out += static_cast<char>(hexDigit(t[i + 2]) * 16 + hexDigit(t[i + 3]));
                i += 4;
            } else {
                damaged(cur.lineNo, "bad escape");
            }
        } else {
            out += ch;
            ++i;
        }
    }
    cur.text = t.substr(i);
    return out;
}

int32_t parseDate(Cursor& cur, std::string_view w)
{
    if (w == "-")
        return 0;
    if (!w.empty() && w[0] == '@') {
        Cursor c{w.substr(1), cur.lineNo};
        return c.number<int32_t>();
    }
    int y = 0, m = 0, d = 0;
    // The length is checked first, which makes the fixed positions below valid to read.
    if (w.size() != 10 || w[4] != '-' || w[7] != '-')
        damaged(cur.lineNo, "bad date");
    // Each part gets a cursor of its own, so number() must use up the full slice, and an error
    // still names the right line.
    auto part = [&](size_t at, size_t len) {
        Cursor c{w.substr(at, len), cur.lineNo};
        return c.number<int>();
    };
    y = part(0, 4);
    m = part(5, 2);
    d = part(8, 2);
    if (!isValidYmd(y, m, d))
        damaged(cur.lineNo, "bad date");
    return julianFromYmd(y, m, d);
}

int64_t parseDateTime(Cursor& cur, std::string_view w)
{
    if (w == "-")
        return 0;
    if (!w.empty() && w[0] == '@') {
        Cursor c{w.substr(1), cur.lineNo};
        return c.number<int64_t>();
    }
    if (w.size() != 23 || w[10] != 'T' || w[13] != ':' || w[16] != ':' || w[19] != '.')
        damaged(cur.lineNo, "bad date-time");
    const int32_t jd = parseDate(cur, w.substr(0, 10));
    auto part = [&](size_t at, size_t len) {
        Cursor c{w.substr(at, len), cur.lineNo};
        return c.number<int>();
    };
    const int h = part(11, 2), mi = part(14, 2), s = part(17, 2), ms = part(20, 3);
    // The parts are read as signed numbers, so "-1" would pass as an hour without the tests below
    // zero. Milliseconds need no upper limit, since three characters reach 999 at most.
    if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0 || ms < 0)
        damaged(cur.lineNo, "bad time");
    // The factors are widened before multiplying, because a day number in the millions times the
    // milliseconds of a day does not fit 32 bits.
    return int64_t(jd) * kMsPerDay + int64_t(h) * 3'600'000 + int64_t(mi) * 60'000 + int64_t(s) * 1000 + ms;
}

Value readScalar(Cursor& cur, std::string_view kind)
{
    // Also stops an empty kind, as an empty line gives, before kind[0] is read.
    if (kind.size() != 1)
        damaged(cur.lineNo, "unknown kind");
    Value v;
    switch (kind[0]) {
    case 'C': v = Value::character(readQuoted(cur)); break;
    case 'N': {
        const double d = cur.number<double>();
        // std::from_chars accepts "inf" and "nan" as doubles, so they have to be refused
        // separately.
        if (!std::isfinite(d))
            damaged(cur.lineNo, "not a number");
        const int dec = cur.number<int>();
        if (dec < -1 || dec > 18)
            damaged(cur.lineNo, "bad decimals");
        v = Value::numeric(d, dec);
        break;
    }
    case 'I': v = Value::integer(cur.number<int32_t>()); break;
    case 'Y': v = Value::currency(cur.number<int64_t>()); break;
    case 'D': v = Value::date(parseDate(cur, cur.word())); break;
    case 'T': v = Value::dateTime(parseDateTime(cur, cur.word())); break;
    case 'L': {
        const std::string_view w = cur.word();
        if (w != "T" && w != "F")
            damaged(cur.lineNo, "bad logical");
        v = Value::logical(w == "T");
        break;
    }
    case 'X': v = Value::null(); break;
    default: damaged(cur.lineNo, "unknown kind");
    }
    cur.expectEnd();
    return v;
}

// The lines are views into the text. Both \r\n and \n end a line, and a final line break adds no
// empty line: "a\r\nb\r\n" gives two lines.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    return lines;
}

// Looks only at the last path component, so a dot in a folder name does not count. A leading dot
// does not count either, while "vars." has an extension and stays as it is.
bool hasExtension(std::string_view path)
{
    const size_t sep = path.find_last_of("\\/:");
    const std::string_view last = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const size_t dot = last.rfind('.');
    return dot != std::string_view::npos && dot > 0;
}

} // namespace

std::string memoryFileText(const NamedValues& values)
{
    std::string out(kHeader);
    out += "\r\n";
    int count = 0;
    for (const auto& [name, value] : values) {
        // Comes before the object test, so a bad name throws even for a value that would be left
        // out.
        if (!validName(name))
            throw RuntimeError(err::InvalidArgument, "\"" + name + "\" is not a name a memory file can hold.");
        if (value.isObject())
            continue;
        // Counts the values written, with an array as one; parseMemoryFile() compares this with
        // the length of its list.
        ++count;
        if (value.isArray()) {
            const ArrayValue& a = *value.arrayRef();
            out += "A " + name + " " + numberText(a.rows()) + " " + numberText(a.cols()) + "\r\n";
            for (int i = 1; i <= a.size(); ++i) {
                // The leading space marks the line as an element; the reader demands it.
                out += ' ';
                appendScalar(out, a.element(i));
                out += "\r\n";
            }
            continue;
        }
        std::string line;
        appendScalar(line, value);
        // Puts the name behind the kind letter: "N 12.5 1" becomes "N vpnlast 12.5 1", and a lone
        // "X" becomes "X" and the name.
        out += line.substr(0, 1) + " " + name + line.substr(1) + "\r\n";
    }
    out += "END " + numberText(count) + "\r\n";
    return out;
}

NamedValues parseMemoryFile(std::string_view text)
{
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty() || lines[0] != kHeader)
        damaged(1, "not a memory file of this program");
    NamedValues out;
    size_t i = 1;
    for (;;) {
        // Only an END line leaves the loop normally, so running out of lines means that the
        // closing line is lost.
        if (i >= lines.size())
            damaged(i, "the file is cut short");
        Cursor cur{lines[i], i + 1};
        const std::string_view kind = cur.word();
        if (kind == "END") {
            const auto count = cur.number<size_t>();
            cur.expectEnd();
            if (count != out.size())
                damaged(i + 1, "the value count does not match");
            // Empty lines behind the END line are tolerated, other text is not.
            for (size_t j = i + 1; j < lines.size(); ++j)
                if (!lines[j].empty())
                    damaged(j + 1, "text after the end");
            return out;
        }
        const std::string name(cur.word());
        if (!validName(name))
            damaged(i + 1, "bad name");
        if (kind == "A") {
            const int rows = cur.number<int>();
            const int cols = cur.number<int>();
            cur.expectEnd();
            if (rows < 1 || cols < 0)
                damaged(i + 1, "bad array dimensions");
            // A one-dimensional array has 0 columns but still one element per row, hence the
            // max().
            const size_t elements = size_t(rows) * size_t(std::max(cols, 1));
            // Compared with the lines that are left before the array is allocated, so a short file
            // with huge dimensions fails without claiming the memory.
            if (elements > lines.size() - i - 1)
                damaged(i + 1, "the array is cut short");
            auto array = std::make_shared<ArrayValue>(rows, cols);
            for (size_t e = 1; e <= elements; ++e) {
                std::string_view line = lines[i + e];
                if (line.empty() || line[0] != ' ')
                    damaged(i + e + 1, "array element expected");
                Cursor ec{line.substr(1), i + e + 1};
                const std::string_view ek = ec.word();
                array->element(static_cast<int>(e)) = readScalar(ec, ek);
            }
            out.emplace_back(name, Value::array(std::move(array)));
            // Steps over the array line and its elements: an array of 2 by 3 at index 3 has them
            // at 4 to 9, and reading goes on at 10.
            i += elements + 1;
            continue;
        }
        // Repeated names are not merged; each stays an entry of its own, in file order.
        out.emplace_back(name, readScalar(cur, kind));
        ++i;
    }
}

std::string memoryFilePath(std::string_view path)
{
    std::string p(path);
    if (!hasExtension(p))
        p += ".mem";
    return p;
}

void saveMemoryFile(std::string_view path, const NamedValues& values, Containment c)
{
    // The text is built in full before the file is touched, so a refused name leaves an existing
    // file unchanged.
    writeWholeFile(memoryFilePath(path), memoryFileText(values), c);
}

NamedValues loadMemoryFile(std::string_view path, Containment c)
{
    return parseMemoryFile(readWholeFile(memoryFilePath(path), c));
}

// Walks both texts once and goes back only to the latest "*". With "a*c" and "abcbc" the star
// first takes "b", the c matches too early, and the star is widened until the last c fits.
bool memoryNameMatches(std::string_view name, std::string_view pattern)
{
    const QString n = toQString(name).toCaseFolded();
    const QString p = toQString(pattern).toCaseFolded();
    qsizetype ni = 0, pi = 0, starP = -1, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == u'?' || p[pi] == n[ni])) {
            ++ni;
            ++pi;
        } else if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starN = ni;
        } else if (starP >= 0) {
            // The star takes one more character of the name, and the pattern resumes right behind
            // it.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over at the end match nothing at all, so "ab*" accepts "ab".
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

NamedValues selectByPattern(const NamedValues& values, std::string_view pattern, bool except)
{
    NamedValues out;
    for (const auto& nv : values)
        if (memoryNameMatches(nv.first, pattern) != except)
            out.push_back(nv);
    return out;
}

} // namespace kw::rt
