/*
 * Reads and edits INI text by cutting it into lines that remember their byte offsets and
 * classifying each line on its own. Lookups find the first matching section header and scan
 * forward to the next header. A change is spliced into a copy of the text at the offsets of one
 * line, so all other bytes survive. The path-based functions wrap these in-memory ones with file
 * access, and the writing one also checks its arguments.
 */
#include "runtime/store/ini_file.h"

#include "runtime/os/files.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QString>

#include <cctype>
#include <optional>

namespace kw::rt {

namespace {

// For "a=1\r\n" at the start of a file: start 0, textEnd 3, end 5. On a last line with no ending,
// textEnd and end are equal.
struct Line {
    size_t start = 0;   // offset of the text
    size_t textEnd = 0; // end of the text, before CR LF / LF
    size_t end = 0;     // after the line ending
};

enum class Kind { Blank, Comment, Section, Key, Other };

// The views point into the parsed text, so they are valid only as long as those bytes are.
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed and unquoted
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Empty text gives no lines, and a final line ending doesn't add an empty line after it.
std::vector<Line> splitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        Line l;
        l.start = pos;
        size_t nl = bytes.find('\n', pos);
        if (nl == std::string_view::npos) {
            l.textEnd = bytes.size();
            l.end = bytes.size();
        } else {
            l.textEnd = nl;
            l.end = nl + 1;
        }
        if (l.textEnd > l.start && bytes[l.textEnd - 1] == '\r')
            --l.textEnd;
        lines.push_back(l);
        pos = l.end;
    }
    return lines;
}

// The first character decides before any "=" is looked for, so ";a=1" is a comment and "[a=b]" a
// section. Text with none of these marks stays Other.
Parsed parse(std::string_view text)
{
    Parsed p;
    std::string_view t = trim(text);
    if (t.empty()) {
        p.kind = Kind::Blank;
    } else if (t.front() == ';') {
        p.kind = Kind::Comment;
    } else if (t.front() == '[') {
        p.kind = Kind::Section;
        std::string_view inner = t.substr(1);
        const size_t close = inner.find(']');
        // A header without "]" is accepted, with the rest of the line as its name.
        p.name = trim(close == std::string_view::npos ? inner : inner.substr(0, close));
    } else if (const size_t eq = t.find('='); eq != std::string_view::npos) {
        p.kind = Kind::Key;
        p.name = trim(t.substr(0, eq));
        std::string_view v = trim(t.substr(eq + 1));
        // Blanks are trimmed before the quotes come off, so those inside the quotes are kept: ` "
        // x " ` gives ` x `. A single quote character alone is too short to be a pair and stays.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        p.value = v;
    }
    return p;
}

// Plain ASCII names of equal length are compared directly; all others go through Qt, which also
// folds letters beyond ASCII.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() == b.size()) {
        bool ascii = true, same = true;
        for (size_t i = 0; i < a.size(); ++i) {
            const auto ca = static_cast<unsigned char>(a[i]);
            const auto cb = static_cast<unsigned char>(b[i]);
            if (ca >= 0x80 || cb >= 0x80) {
                ascii = false;
                break;
            }
            // The loop goes on after a difference, because a later byte beyond ASCII still has to
            // send the pair to the full comparison.
            if (std::tolower(ca) != std::tolower(cb))
                same = false;
        }
        if (ascii)
            return same;
    }
    return toQString(a).compare(toQString(b), Qt::CaseInsensitive) == 0;
}

// Index of the first line of the section, or nothing.
std::optional<size_t> findSection(std::string_view bytes, const std::vector<Line>& lines, std::string_view section)
{
    // The first match wins, so later sections of the same name are never read or changed.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(bytes.substr(lines[i].start, lines[i].textEnd - lines[i].start));
        if (p.kind == Kind::Section && sameName(p.name, section))
            return i;
    }
    return std::nullopt;
}

std::string_view lineText(std::string_view bytes, const Line& l) { return bytes.substr(l.start, l.textEnd - l.start); }

} // namespace

std::string iniValueOf(std::string_view bytes, std::string_view section, std::string_view key,
                       std::string_view fallback)
{
    const std::vector<Line> lines = splitLines(bytes);
    const auto head = findSection(bytes, lines, trim(section));
    if (!head)
        return std::string(fallback);
    for (size_t i = *head + 1; i < lines.size(); ++i) {
        const Parsed p = parse(lineText(bytes, lines[i]));
        if (p.kind == Kind::Section)
            break;
        // The first of duplicate keys counts. A key with nothing after "=" gives an empty string,
        // not the fallback.
        if (p.kind == Kind::Key && sameName(p.name, trim(key)))
            return std::string(p.value);
    }
    return std::string(fallback);
}

std::vector<std::string> iniKeys(std::string_view bytes, std::string_view section)
{
    std::vector<std::string> out;
    const std::vector<Line> lines = splitLines(bytes);
    const auto head = findSection(bytes, lines, trim(section));
    if (!head)
        return out;
    for (size_t i = *head + 1; i < lines.size(); ++i) {
        const Parsed p = parse(lineText(bytes, lines[i]));
        if (p.kind == Kind::Section)
            break;
        if (p.kind != Kind::Key)
            continue;
        bool seen = false;
        // Compared with the same rule as lookups, so "Key" and "KEY" are listed once, in the first
        // spelling.
        for (const std::string& k : out)
            seen = seen || sameName(k, p.name);
        if (!seen)
            out.emplace_back(p.name);
    }
    return out;
}

// Three outcomes: the key's line is replaced, a key line is added to the section, or a new section
// goes at the end. Empty text with S, K and 1 becomes "[S]", then "K=1", each ended by CR LF. The
// arguments aren't checked here; writeIniValue() does that.
std::string iniWithValue(std::string_view bytes, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sec = trim(section);
    const std::string_view k = trim(key);
    const std::vector<Line> lines = splitLines(bytes);
    std::string out(bytes);
    const auto head = findSection(bytes, lines, sec);
    if (!head) {
        // Without this the new header would be joined to an unfinished last line and not be read
        // as a section.
        if (!out.empty() && out.back() != '\n')
            out += "\r\n";
        out += "[" + std::string(sec) + "]\r\n" + std::string(k) + "=" + std::string(value) + "\r\n";
        return out;
    }
    // Ends up at the last line of the section that isn't blank, or at the header itself. The new
    // key therefore goes above the blank lines that separate it from the next section.
    size_t insertAfter = *head;
    for (size_t i = *head + 1; i < lines.size(); ++i) {
        const Parsed p = parse(lineText(bytes, lines[i]));
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key && sameName(p.name, k)) {
            // The key keeps its spelling and the line its ending.
            std::string replaced = std::string(p.name) + "=" + std::string(value);
            // The offsets fit `out` because it is still an unchanged copy of `bytes`. Indentation
            // and blanks around "=" on this line are not kept: "  Key = 1" set to 2 becomes
            // "Key=2".
            out.replace(lines[i].start, lines[i].textEnd - lines[i].start, replaced);
            return out;
        }
        if (p.kind != Kind::Blank)
            insertAfter = i;
    }
    const Line& after = lines[insertAfter];
    std::string insert;
    if (after.end == after.textEnd) // the last line, without an ending
        insert += "\r\n";
    insert += std::string(k) + "=" + std::string(value) + "\r\n";
    // Inserting behind the line's ending leaves the following lines as they were.
    out.insert(after.end, insert);
    return out;
}

// A missing or unreadable file gives the fallback; only RuntimeError is caught, other exceptions
// pass through.
std::string readIniValue(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view fallback, Containment c)
{
    if (!fileExists(path, c))
        return std::string(fallback);
    std::string bytes;
    try {
        bytes = readWholeFile(path, c);
    } catch (const RuntimeError&) {
        return std::string(fallback); // unreadable reads as missing
    }
    return iniValueOf(bytes, section, key, fallback);
}

// All checks come before the file is touched, so a rejected call leaves it unchanged.
void writeIniValue(std::string_view path, std::string_view section, std::string_view key, std::string_view value,
                   Containment c)
{
    if (trim(section).empty() || trim(key).empty())
        throw RuntimeError(err::InvalidArgument, "An INI section and key must not be empty.");
    // A line break would split the entry, and the rest would be read as a line of its own.
    for (std::string_view part : {section, key, value})
        if (part.find_first_of("\r\n") != std::string_view::npos)
            throw RuntimeError(err::InvalidArgument, "An INI section, key or value cannot hold a line break.");
    // Reading cuts the key at the first "=" and the section name at the first "]", so such names
    // would never be found again.
    if (trim(key).find('=') != std::string_view::npos || trim(section).find(']') != std::string_view::npos)
        throw RuntimeError(err::InvalidArgument, "An INI key cannot hold \"=\" nor a section name \"]\".");
    // A missing file starts as empty text. A read error on an existing one is not caught here, so
    // the write below is not reached and can't replace contents that were never read.
    std::string bytes = fileExists(path, c) ? readWholeFile(path, c) : std::string();
    writeWholeFile(path, iniWithValue(bytes, section, key, value), c);
}

} // namespace kw::rt
