// REPORT FORM name and LABEL FORM name with the clauses stored code uses:
// a scope (ALL, NEXT n, REST, RECORD n), FOR and WHILE, PREVIEW, NOCONSOLE,
// TO PRINTER [PROMPT] and TO FILE name (a PDF file). The layout is laid out
// and printed by the runner the report layer installs.
#include "runtime/lang/command_support.h"
#include "runtime/lang/report_command.h"
#include "runtime/value/error.h"

#include <cctype>

namespace kw::rt {

namespace {
// Points at a runner stored elsewhere and owns nothing. It must be set back before that storage
// goes away; null means no runtime is present.
ReportCommandRunner* runnerSlot = nullptr; // the runtime object's
} // namespace

// Hands back the former slot, so the caller can restore it when its own runner goes away.
ReportCommandRunner* setReportRunnerSlot(ReportCommandRunner* slot)
{
    ReportCommandRunner* before = runnerSlot;
    runnerSlot = slot;
    return before;
}

// Without a slot, clearing the runner does nothing, since there is nothing to clear, but
// installing one is an error because it would be lost.
void setReportCommandRunner(ReportCommandRunner runner)
{
    if (runnerSlot)
        *runnerSlot = std::move(runner);
    else if (runner)
        throwNotAvailable("The runtime");
}

// Both parts are needed: the slot can exist while the function in it is still empty.
bool hasReportCommandRunner() { return runnerSlot && *runnerSlot; }

namespace cmd {

namespace {

// At most nine digits, so the largest value, 999999999, fits an int and the std::stoi that follows
// cannot overflow. Signs, blanks and the empty text fail.
bool digitsOnly(const std::string& s)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A name clause holds one name: a plain word, a quoted name or (expression).
NameArg singleName(Interpreter& in, const std::string& text, const char* usage)
{
    const std::string t = trimBlanks(text);
    if (t.empty())
        throwSyntax(usage);
    // Only a quoted or bracketed name may hold blanks. In a plain one, the text after the first
    // blank is a word no clause claimed: `sales BOGUS` reports BOGUS.
    const bool quoted = t.size() >= 2 && (t.front() == '"' || t.front() == '\'' || t.front() == '(');
    if (!quoted && t.find_first_of(" \t") != std::string::npos)
        throwSyntax("unknown clause '" + trimBlanks(t.substr(t.find_first_of(" \t"))) + "' in " + usage);
    return nameArg(in, t);
}

// parseClauses gives a keyword all text up to the next keyword. A switch that takes no value must
// have none, so `PREVIEW BOGUS` is refused instead of losing a word silently.
void mustBeEmpty(const Clauses& c, const char* keyword)
{
    if (c.has(keyword) && !c.get(keyword).empty())
        throwSyntax("unknown clause '" + c.get(keyword) + "' after " + keyword);
}

CommandPtr parseForm(Interpreter& in, std::string_view rest, ReportCommand::Kind kind)
{
    const char* usage = kind == ReportCommand::Kind::Report ? "REPORT FORM name" : "LABEL FORM name";
    // PRINTER and FILE are left out of the list on purpose of the split: `FORM sales TO PRINTER
    // PROMPT` gives FORM `sales`, TO `PRINTER` and an empty PROMPT, and the TO text is examined
    // below.
    const Clauses c = parseClauses(
        rest, {"FORM", "ALL", "NEXT", "REST", "RECORD", "FOR", "WHILE", "PREVIEW", "NOCONSOLE", "TO", "PROMPT"});
    if (!trimBlanks(c.head).empty() || !c.has("FORM"))
        throwSyntax(usage);

    ReportCommand rc;
    rc.kind = kind;
    std::string nameText = c.get("FORM");
    // Default doubles as "no scope given yet", so a second scope word of any kind, as in `ALL NEXT
    // 5`, is an error.
    auto range = [&](ScopeClause::Range r) {
        if (rc.scope.range != ScopeClause::Range::Default)
            throwSyntax("two scopes");
        rc.scope.range = r;
    };
    for (const char* kw : {"ALL", "REST"}) {
        if (!c.has(kw))
            continue;
        range(std::string_view(kw) == "ALL" ? ScopeClause::Range::All : ScopeClause::Range::Rest);
        mustBeEmpty(c, kw);
    }
    for (const char* kw : {"NEXT", "RECORD"}) {
        if (!c.has(kw))
            continue;
        range(std::string_view(kw) == "NEXT" ? ScopeClause::Range::Next : ScopeClause::Range::Record);
        const std::string n = c.get(kw);
        // Only a literal count is accepted, not an expression, because it is converted while
        // parsing.
        if (!digitsOnly(n))
            throwSyntax(std::string(kw) + " needs a count");
        rc.scope.count = std::stoi(n);
    }
    if (c.has("FOR")) {
        rc.scope.forCondition = c.get("FOR");
        if (rc.scope.forCondition.empty())
            throwSyntax("FOR needs a condition");
        // The compiled form is dropped; the runner receives the condition as text.
        in.compileExpr(rc.scope.forCondition); // syntax checked now
    }
    if (c.has("WHILE")) {
        rc.scope.whileCondition = c.get("WHILE");
        if (rc.scope.whileCondition.empty())
            throwSyntax("WHILE needs a condition");
        in.compileExpr(rc.scope.whileCondition);
    }
    mustBeEmpty(c, "PREVIEW");
    mustBeEmpty(c, "NOCONSOLE");
    mustBeEmpty(c, "PROMPT");
    rc.noConsole = c.has("NOCONSOLE");
    NameArg file;
    if (c.has("TO")) {
        const std::string to = c.get("TO");
        const std::vector<CommandWord> w = topLevelWords(to);
        // PRINTER may be shortened to PRIN, while FILE has only four letters and must be whole.
        // The file name is cut from the original text, so its case and quotes survive.
        if (w.size() == 1 && keywordMatches(w[0].upper, "PRINTER")) {
            rc.output = ReportCommand::Output::Printer;
        } else if (!w.empty() && w[0].upper == "FILE") {
            rc.output = ReportCommand::Output::File;
            file = singleName(in, to.substr(w[0].end), "TO FILE name");
        } else {
            throwSyntax("TO PRINTER [PROMPT] or TO FILE name");
        }
    }
    if (c.has("PREVIEW")) {
        // Screen still standing here means no TO was given, so this check has to follow the TO
        // block. The PROMPT check below relies on the same order.
        if (rc.output != ReportCommand::Output::Screen)
            throwSyntax("PREVIEW and TO together");
        rc.output = ReportCommand::Output::Preview;
    }
    if (c.has("PROMPT")) {
        if (rc.output != ReportCommand::Output::Printer)
            throwSyntax("PROMPT belongs to TO PRINTER");
        rc.prompt = true;
    }
    // An empty FORM clause is caught here and reported with the usage text.
    const NameArg layout = singleName(in, nameText, usage);
    const std::string what =
        kind == ReportCommand::Kind::Report ? "REPORT FORM (report layouts)" : "LABEL FORM (label layouts)";
    return simple([rc, layout, file, what](Interpreter& in) {
        if (!hasReportCommandRunner())
            throwNotAvailable(what);
        // Each run fills in its own copy, since the command may run again and `(expression)` names
        // are evaluated anew each time. The file name is evaluated only when output goes to a
        // file.
        ReportCommand run = rc;
        run.layout = layout.value(in);
        if (run.output == ReportCommand::Output::File)
            run.file = file.value(in);
        const ReportCommandRunner runner = *runnerSlot; // a copy: the report may reinstall it
        runner(in, run);
    });
}

} // namespace

CommandPtr parseReportForm(Interpreter& in, std::string_view rest)
{
    return parseForm(in, rest, ReportCommand::Kind::Report);
}

CommandPtr parseLabelForm(Interpreter& in, std::string_view rest)
{
    return parseForm(in, rest, ReportCommand::Kind::Label);
}

} // namespace cmd

} // namespace kw::rt
