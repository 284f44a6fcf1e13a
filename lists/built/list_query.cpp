// Query lists: the stored SELECT statement, run through the query subset
// over the work areas, into the cursor _CURTEMP, into the list's array, or
// into both with its destination exchanged.
#include "core/startup/startup_runtime.h"
#include "lists/built/list_build_kinds.h"
#include "lists/built/list_cursor.h"
#include "lists/built/list_errors.h"
#include "runtime/expr/macro.h"
#include "runtime/lang/command_text.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/work_areas.h"

namespace kw::lists {

using rt::Value;

namespace {

// One statement from the stored text: continuation lines (ending in ";")
// joined, macros substituted, and nothing but a SELECT accepted.
std::string statementOf(const std::string& stored)
{
    // Lines are gathered in current until one does not end in ";", which closes the statement.
    // "SELECT a ;" followed by "FROM t" gives the single entry "SELECT a FROM t".
    std::vector<std::string> statements;
    std::string current;
    size_t i = 0;
    while (i < stored.size()) {
        size_t end = stored.find('\n', i);
        if (end == std::string::npos)
            end = stored.size();
        std::string line(stored, i, end - i);
        i = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Trimming comes before the test for ";", so blanks after the semicolon do not break a
        // continuation. Blank lines are skipped and do not end a statement that is still being
        // continued.
        line = rt::trimBlanks(line);
        if (line.empty())
            continue;
        const bool continues = line.back() == ';';
        if (continues)
            line.pop_back();
        current += (current.empty() ? "" : " ") + rt::trimBlanks(line);
        if (!continues) {
            statements.push_back(current);
            current.clear();
        }
    }
    // A text whose last line still ends in ";" has left its statement in current; it counts like a
    // finished one.
    if (!current.empty())
        statements.push_back(current);
    if (statements.size() != 1)
        throw rt::RuntimeError(rt::err::Syntax, statements.empty() ? "the stored query is empty."
                                                                   : "the stored query holds more than one statement.");
    std::string joined = statements.front();
    // Macros are filled in before the first word is tested, so the SELECT check below sees the
    // text that will really run, even when a macro supplies the beginning.
    const auto macros = rt::findMacros(joined);
    if (!macros.empty())
        joined = rt::substituteMacros(joined, macros, [](const std::string& name) {
            const Value v = core::globalValue(name);
            if (!v.isCharacter())
                throw rt::RuntimeError(rt::err::DataTypeMismatch, "the macro &" + name + " does not hold a text.");
            return v.text();
        });
    const std::vector<rt::CommandWord> words = rt::topLevelWords(joined);
    if (words.empty() || !rt::keywordMatches(words.front().upper, "SELECT"))
        throw rt::RuntimeError(rt::err::Syntax, "the stored query is not a SELECT statement.");
    // The first word is written out as SELECT, whichever spelling keywordMatches accepted; the
    // rest of the statement is kept from the end of that word.
    return "SELECT " + joined.substr(words.front().end);
}

int run(const std::string& statement)
{
    return rt::runSelect(statement, core::programRuntime().interpreter.evaluator(), rt::workAreas(),
                         rt::Containment::Required);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty; both texts passed below begin
// with "INTO".
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Runs the statement once, or twice for intoBoth, and returns the row count of the first run. That
// count stays 0 even when a row with noneText is added to the cursor.
int buildQueryList(const ListDefinition& d, bool blankRow)
{
    rt::WorkAreas& areas = rt::workAreas();
    openSource(d);
    const std::string statement = inDefinitionField(d.id, "qs", [&] { return statementOf(d.statement); });
    const int count = inDefinitionField(d.id, "qs", [&] { return run(statement); });
    // With intoBoth, intoCursor tells which destination the stored text names; the second run uses
    // the other one. The search is literal, so case and spacing must match "INTO CURSOR" or "INTO
    // ARRAY" plus the name exactly, otherwise the exchange would silently change nothing.
    if (d.intoBoth) {
        const std::string toCursor = "INTO CURSOR " + std::string(kQueryCursor);
        const std::string toArray = "INTO ARRAY " + d.name;
        const std::string& from = d.intoCursor ? toCursor : toArray;
        if (statement.find(from) == std::string::npos)
            definitionError(d.id, "qs", rt::err::Syntax, "the statement does not hold \"" + from + "\".");
        const std::string other = replaced(statement, from, d.intoCursor ? toArray : toCursor);
        inDefinitionField(d.id, "qs", [&] { return run(other); });
    }
    const bool cursor = d.intoCursor || d.intoBoth;
    if (cursor)
        inDefinitionField(d.id, "qs", [&] { placeListCursor(d.name, d.workArea); });
    if (count == 0) {
        // True whenever an array is among the destinations. A list that goes to the cursor alone
        // gets no array element here.
        if (!d.intoCursor || d.intoBoth)
            core::programRuntime().globals.setElement(d.name, 1, 1, Value::character(d.noneText));
        // blankRow matters in this function only for an empty cursor with standard fields: the one
        // row appended shows noneText in F1.
        if (d.standardFields && blankRow && cursor) {
            rt::WorkArea& list = areas.at(areas.areaOf(d.name));
            list.appendBlank();
            list.replace("F1", Value::character(d.noneText));
            list.goTop();
        }
    }
    if (!cursor)
        areas.select(d.workArea);
    return count;
}

} // namespace kw::lists
