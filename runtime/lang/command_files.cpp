// File commands: ERASE / DELETE FILE, COPY FILE, RENAME, MD, SAVE TO and
// RESTORE FROM. Stored code arrives with update packages, so every path it
// names must stay below the program folder.
#include "runtime/lang/command_support.h"
#include "runtime/value/error_helpers.h"
#include "runtime/os/files.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

#include <tuple>

namespace kw::rt::cmd {

namespace {

// Turns the text after a file verb into a command that runs later. Each parser splits its clauses
// and raises syntax errors at once, while names are held as NameArg values and worked out against
// the interpreter when the command runs. Disk work then goes to the file helpers with this
// containment value, so a path computed at run time is held to the same rule as a literal one. The
// memo forms of SAVE and RESTORE go through the current work area instead and do not pass it.
constexpr Containment kStored = Containment::Required;

// Throws when the interpreter has no work areas, so the memo commands fail here before their name
// is evaluated or any variable is touched.
WorkArea& currentArea(Interpreter& in)
{
    if (!in.workAreas())
        throwNotAvailable("the work areas");
    return in.workAreas()->current();
}

bool hasWildcard(const std::string& p) { return p.find_first_of("*?") != std::string::npos; }

// Gives the source first and the target second. Both sides must be present: "a.txt TO b.txt"
// yields the two names, while "a.txt" or "TO b.txt" is a syntax error.
std::pair<NameArg, NameArg> fromTo(Interpreter& in, std::string_view rest, const char* what)
{
    const Clauses c = parseClauses(rest, {"TO"});
    if (c.head.empty() || c.get("TO").empty())
        throwSyntax(std::string(what) + " needs a name and TO a name");
    return {nameArg(in, c.head), nameArg(in, c.get("TO"))};
}

CommandPtr eraseCommand(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"RECYCLE"});
    if (c.head.empty())
        throwSyntax("ERASE needs a file name");
    const NameArg file = nameArg(in, c.head);
    // The lambda owns its copy of the name, since the text behind rest need not outlive parsing.
    // Its own interpreter parameter hides the outer one, so the name is evaluated afresh on each
    // run.
    return simple([file](Interpreter& in) {
        const std::string path = file.value(in);
        // Only a plain name reports a missing file from here; the wildcard branch does not look at
        // what eraseMatching returns.
        if (hasWildcard(path)) {
            eraseMatching(path, kStored);
            return;
        }
        if (!eraseFile(path, kStored))
            throw RuntimeError(err::FileNotFound, "File does not exist.");
    });
}

} // namespace

CommandPtr parseErase(Interpreter& in, std::string_view rest) { return eraseCommand(in, rest); }

CommandPtr parseDelete(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    // FILE counts only as the very first thing in the text. For "FILE a.txt" nothing precedes the
    // word, so " a.txt" goes to the erase parser; with other text in front, it is a data command.
    if (!w.empty() && w[0].upper == "FILE" && trimBlanks(rest.substr(0, w[0].begin)).empty())
        return eraseCommand(in, rest.substr(w[0].end));
    return parseDataCommand(in, "DELETE", rest);
}

CommandPtr parseCopy(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "FILE" || !trimBlanks(rest.substr(0, w[0].begin)).empty())
        return parseDataCommand(in, "COPY", rest); // COPY TO, COPY STRUCTURE
    // Plain variables filled through std::tie can be captured by the lambda below; structured
    // bindings could not be before C++20.
    NameArg from, to;
    std::tie(from, to) = fromTo(in, rest.substr(w[0].end), "COPY FILE");
    return simple([from, to](Interpreter& in) {
        const std::string source = from.value(in);
        // The wildcard test has to wait until run time, because the source name may come from an
        // expression.
        if (hasWildcard(source))
            throwNotAvailable("COPY FILE with a wildcard");
        copyFile(source, to.value(in), kStored);
    });
}

CommandPtr parseRename(Interpreter& in, std::string_view rest)
{
    NameArg from, to;
    std::tie(from, to) = fromTo(in, rest, "RENAME");
    return simple([from, to](Interpreter& in) {
        const std::string source = from.value(in);
        const std::string target = to.value(in);
        // The source is tested first, so a missing source is reported as not found even when the
        // target also exists.
        if (!fileExists(source, kStored))
            throw RuntimeError(err::FileNotFound, "File does not exist.");
        // The platform refuses to rename onto an existing file; replacing
        // it would lose that file.
        if (fileExists(target, kStored))
            throw RuntimeError(err::FileExists, "File already exists.");
        moveFile(source, target, kStored);
    });
}

CommandPtr parseMd(Interpreter& in, std::string_view rest)
{
    const NameArg folder = nameArg(in, rest);
    if (folder.empty())
        throwSyntax("MD needs a folder name");
    return simple([folder](Interpreter& in) { makeFolder(folder.value(in), kStored); });
}

CommandPtr parseSave(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "TO")
        throwSyntax("SAVE TO file");
    const std::string_view tail = rest.substr(w[0].end);
    const std::vector<CommandWord> w2 = topLevelWords(tail);
    // MEMO is a keyword only directly after TO; it is cut off here so that the clause parser sees
    // just the name and the ALL part.
    const bool memo = !w2.empty() && w2[0].upper == "MEMO";
    const Clauses c = parseClauses(memo ? tail.substr(w2[0].end) : tail, {"ALL", "LIKE", "EXCEPT"});
    // LIKE and EXCEPT are valid only after ALL, and nothing may stand between them. "vars ALL LIKE
    // g*" passes with the head "vars" and an empty ALL clause; "vars LIKE g*" is refused.
    if (c.head.empty() || ((c.has("LIKE") || c.has("EXCEPT")) && !c.has("ALL")) || !c.get("ALL").empty())
        throwSyntax("SAVE TO file [ALL LIKE|EXCEPT pattern]");
    const NameArg file = nameArg(in, c.head);
    const bool except = c.has("EXCEPT");
    // With neither LIKE nor EXCEPT the pattern is "*" and except is false, so "vars" and "vars
    // ALL" select the same variables.
    const std::string pattern = c.has("LIKE") ? c.get("LIKE") : except ? c.get("EXCEPT") : "*";
    if (pattern.empty())
        throwSyntax("ALL LIKE and ALL EXCEPT need a pattern");
    if (memo)
        return simple([file, except, pattern](Interpreter& in) {
            saveToMemo(currentArea(in), in.globals(), file.value(in), pattern, except);
        });
    return simple([file, except, pattern](Interpreter& in) {
        NamedValues values;
        // Copies the visible variables into a list first, skipping a name with no cell, and lets
        // selectByPattern narrow it before anything is written.
        for (const std::string& name : in.globals().visibleNames())
            if (const Globals::Cell* cell = in.globals().find(name))
                values.emplace_back(name, cell->value);
        saveMemoryFile(file.value(in), selectByPattern(values, pattern, except), kStored);
    });
}

CommandPtr parseRestore(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "FROM")
        throwSyntax("RESTORE FROM file");
    const std::string_view tail = rest.substr(w[0].end);
    const std::vector<CommandWord> w2 = topLevelWords(tail);
    const bool memo = !w2.empty() && w2[0].upper == "MEMO";
    const Clauses c = parseClauses(memo ? tail.substr(w2[0].end) : tail, {"ADDITIVE"});
    if (c.head.empty())
        throwSyntax("RESTORE FROM file");
    const NameArg file = nameArg(in, c.head);
    const bool additive = c.has("ADDITIVE");
    if (memo)
        return simple([file, additive](Interpreter& in) {
            restoreFromMemo(currentArea(in), in.globals(), file.value(in), additive);
        });
    return simple([file, additive](Interpreter& in) {
        // All or nothing: the file is read whole before any value changes.
        const NamedValues values = loadMemoryFile(file.value(in), kStored);
        // Without ADDITIVE the current frame's variables go first; this must come before the
        // assignments, or it could release values just restored. With ADDITIVE, variables not
        // named in the file are left alone.
        if (!additive)
            in.globals().releaseAll(Globals::ReleaseRange::CurrentFrame);
        for (const auto& [name, v] : values)
            in.globals().assign(name, v);
    });
}

} // namespace kw::rt::cmd
