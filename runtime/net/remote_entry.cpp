/*
 * Turns the text of a remote folder listing into entries and sorts them by name. Both parsers cut
 * the answer into lines with the same helper and skip lines they cannot use instead of failing.
 * Names are converted from UTF-8 to Windows-1252 on the way, and what the listing does not tell
 * keeps the entry's defaults.
 */
#include "runtime/net/remote_entry.h"

#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QTimeZone>

#include <algorithm>

namespace kw::rt {

namespace {

// The pieces are views into the caller's text, which must outlive them. Both CRLF and bare LF end
// a line, blank lines are dropped, and a last line without a line end still counts.
std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            out.push_back(line);
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

// "20240131235959" or with fractions, in UTC; shown in local time.
QDateTime mlsdTime(std::string_view v)
{
    // Fourteen digits reach to the seconds, so "20240131235959.123" loses its fraction here; a
    // shorter value fails to parse and gives an invalid time.
    const QString text = QString::fromLatin1(v.data(), static_cast<qsizetype>(std::min<size_t>(v.size(), 14)));
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    if (!t.isValid())
        return {};
    // Setting the zone keeps the digits and only says that they are UTC; the conversion must come
    // after it, or the hours would not shift.
    t.setTimeZone(QTimeZone::utc());
    return t.toLocalTime();
}

} // namespace

std::vector<RemoteEntry> parseMlsd(std::string_view text)
{
    std::vector<RemoteEntry> out;
    for (std::string_view line : lines(text)) {
        // Only the first space separates, so a name may hold spaces: "type=file;size=5; a b.txt"
        // gives the facts "type=file;size=5;" and the name "a b.txt".
        const size_t space = line.find(' ');
        if (space == std::string_view::npos)
            continue;
        RemoteEntry e;
        e.name = utf8ToCp1252(line.substr(space + 1));
        bool skip = false;
        std::string_view facts = line.substr(0, space);
        while (!facts.empty()) {
            const size_t semi = facts.find(';');
            const std::string_view fact = facts.substr(0, semi);
            // Moves on before the fact is examined, so that the continue below cannot loop on the
            // same fact for ever.
            facts.remove_prefix(semi == std::string_view::npos ? facts.size() : semi + 1);
            const size_t eq = fact.find('=');
            if (eq == std::string_view::npos)
                continue;
            const std::string key = lowerAscii(fact.substr(0, eq));
            const std::string_view value = fact.substr(eq + 1);
            if (key == "type") {
                const std::string type = lowerAscii(value);
                skip = type == "cdir" || type == "pdir";
                e.folder = type == "dir";
            } else if (key == "size") {
                bool ok = false;
                const qlonglong n = QByteArray(value.data(), static_cast<qsizetype>(value.size())).toLongLong(&ok);
                // A size that is negative or not a number leaves -1, the mark for unknown.
                if (ok && n >= 0)
                    e.size = static_cast<double>(n);
            } else if (key == "modify") {
                e.modified = mlsdTime(value);
            }
        }
        if (!skip && !e.name.empty())
            out.push_back(std::move(e));
    }
    return out;
}

std::vector<RemoteEntry> parseNameList(std::string_view text)
{
    std::vector<RemoteEntry> out;
    for (std::string_view line : lines(text)) {
        const size_t slash = line.rfind('/');
        if (slash != std::string_view::npos)
            line.remove_prefix(slash + 1);
        if (line.empty() || line == "." || line == "..")
            continue;
        RemoteEntry e;
        e.name = utf8ToCp1252(line);
        out.push_back(std::move(e));
    }
    return out;
}

void sortByName(std::vector<RemoteEntry>& entries)
{
    // A stable sort keeps names that differ only in case in the order they arrived.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RemoteEntry& a, const RemoteEntry& b) { return lowerAscii(a.name) < lowerAscii(b.name); });
}

} // namespace kw::rt
