/*
 * Turns a BROWSE line into a command that shows a grid over a work area. parseBrowse splits the
 * clauses and compiles their expressions, so that mistakes show up before the command runs.
 * runBrowse then looks up the area, window, title and columns afresh on each run, because these
 * depend on the state at that moment. The two are joined by a BrowseClauses captured in the
 * command, which a run reads but does not change.
 */
#include "runtime/ui/browse/browse_command.h"

#include "runtime/lang/command_support.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_fields.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"

#include <QApplication>
#include <QWidget>

namespace kw::rt {

namespace {

using namespace cmd;

const std::vector<std::string>& keywords()
{
    // The order matters: parseBrowse refuses clauses by their position in this list.
    static const std::vector<std::string> k = {
        "NAME", "WINDOW", "TITLE", "NOMENU", "NOEDIT", "NOMODIFY", "NODELETE", "NOAPPEND", "WHEN", "VALID", "ERROR",
        "IN",
        // the platform's other clauses, which this grid does not offer
        "FOR", "FREEZE", "KEY", "LAST", "LEDIT", "REDIT", "LOCK", "LPARTITION", "PARTITION", "NOLINK", "NORMAL",
        "NOWAIT", "PREFERENCE", "SAVE", "TIMEOUT", "WIDTH", "COLOR", "COLORSCHEME", "FONT", "STYLE", "NOCAPTIONS",
        "NOLGRID", "NORGRID", "NOREFRESH", "NOCLEAR", "NOOPTIMIZE", "FORMAT", "REST"};
    return k;
}

// Index of FOR, the first refused clause. A newly supported clause belongs before it, and this
// number must then grow by one.
constexpr size_t kFirstUnsupported = 12;

// The rules are kept as text because the grid compiles them itself; the title is kept compiled and
// is evaluated at each run.
struct BrowseClauses {
    std::string name;   // NAME variable, as written
    std::string window; // WINDOW name
    CompiledExpr title;
    bool noEdit = false;
    std::string when, valid, error;
    bool validAlways = false;
    bool inGiven = false;
    NameArg in;
    bool hasFields = false;
    std::string fields; // the field list, parsed when the command runs
};

QWidget* windowNamed(const std::string& name)
{
    const QString wanted = toQString(name);
    // Matches the object name without regard to case, and the first match wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return w;
    throwNotAvailable("The window " + name);
}

int areaOf(Interpreter& in, WorkAreas& areas, const BrowseClauses& c)
{
    if (!c.inGiven)
        return areas.selected();
    // The literal name applies unless IN was given an expression, whose result may be a number or
    // an alias.
    std::string alias = c.in.literal;
    if (c.in.expr.valid()) {
        const Value v = in.eval(c.in.expr);
        if (v.isNumber()) {
            const double d = v.number();
            // Written as a negation so that a NaN is refused too. A fraction passes and is cut:
            // 2.7 means area 2.
            if (!(d >= 1 && d <= 32767))
                throwInvalidArgument();
            return static_cast<int>(d);
        }
        alias = trimBlanks(v.text());
    }
    // Text made of digits alone is taken as an area number, so "12" means area 12 and is not
    // looked up as an alias.
    if (!alias.empty() && alias.find_first_not_of("0123456789") == std::string::npos)
        return std::stoi(alias.substr(0, 5));
    const int n = areas.areaOf(alias);
    if (n == 0)
        throwAliasNotFound(alias);
    return n;
}

void runBrowse(Interpreter& in, const BrowseClauses& c)
{
    WorkAreas* areas = in.workAreas();
    if (!areas)
        throwNotAvailable("BROWSE (work areas)");
    const int area = areaOf(in, *areas, c);
    WorkArea& wa = areas->at(area); // no table open: 52

    BrowseOptions o;
    o.name = c.name.empty() ? std::string("Browse") : c.name;
    o.title = c.title.valid() ? textOf(in, c.title) : wa.alias();
    o.noEdit = c.noEdit;
    o.rowEntry = BrowseRule(c.when);
    o.rowExit = BrowseRule(c.valid);
    o.rowExitAlways = c.validAlways;
    o.rowExitError = BrowseRule(c.error);
    // Expressions inside the field list are evaluated now, through the interpreter running the
    // command.
    if (c.hasFields)
        o.columns = parseBrowseFields(c.fields, [&](const std::string& e) { return textOf(in, in.compileExpr(e)); });
    if (!c.window.empty())
        o.window = windowNamed(c.window);

    BrowseGrid grid(in, *areas, area, std::move(o));
    // Assigned before the grid runs, so that code called from the grid can reach it through the
    // variable. The grid is a local object and is gone when this function returns.
    if (!c.name.empty())
        in.globals().assign(c.name, objectValue(&grid));
    grid.run();
}

CommandPtr parseBrowse(Interpreter& in, std::string_view rest)
{
    BrowseClauses b;
    // FIELDS takes the rest of the line: field names must not be read as clauses.
    std::string_view head = rest;
    for (const CommandWord& w : topLevelWords(rest))
        if (keywordMatches(w.upper, "FIELDS")) {
            // For TITLE "Stock" FIELDS name, when the head is TITLE "Stock" and the field list is
            // "name, when"; uncut, both field names would be taken for clauses.
            head = rest.substr(0, w.begin);
            b.hasFields = true;
            b.fields = trimBlanks(rest.substr(w.end));
            if (b.fields.empty())
                throwSyntax("FIELDS needs a field list");
            break;
        }
    const Clauses c = parseClauses(head, keywords());
    if (!c.head.empty())
        throwSyntax("BROWSE does not know \"" + c.head + "\"");
    // Comes before the checks on the other clauses, so an unsupported clause decides the outcome
    // even if something else in the line is wrong. With several of them, the one listed first in
    // keywords() is named.
    for (size_t i = kFirstUnsupported; i < keywords().size(); ++i)
        if (c.has(keywords()[i]))
            return notAvailable("BROWSE ... " + keywords()[i]);
    for (const char* flag : {"NOMENU", "NOEDIT", "NOMODIFY", "NODELETE", "NOAPPEND"})
        if (c.has(flag) && !c.get(flag).empty())
            throwSyntax(std::string(flag) + " takes nothing after it");
    // Both words give the same read-only grid.
    b.noEdit = c.has("NOEDIT") || c.has("NOMODIFY");
    if (c.has("NAME")) {
        b.name = trimBlanks(c.get("NAME"));
        if (plainVariableName(b.name).empty())
            throwSyntax("NAME needs a variable name");
    }
    if (c.has("WINDOW")) {
        b.window = trimBlanks(c.get("WINDOW"));
        if (b.window.empty())
            throwSyntax("WINDOW needs a window name");
    }
    if (c.has("TITLE"))
        b.title = in.compileExpr(c.get("TITLE"));
    if (c.has("WHEN")) {
        b.when = c.get("WHEN");
        in.compileExpr(b.when); // checked now, compiled again by the grid
    }
    if (c.has("VALID")) {
        std::string v = c.get("VALID");
        // The colon form arrives as part of the clause text: ":F qty > 0" sets validAlways and
        // leaves "qty > 0" as the rule.
        if (v.size() >= 2 && v[0] == ':' && (v[1] == 'F' || v[1] == 'f')) {
            b.validAlways = true;
            v = trimBlanks(std::string_view(v).substr(2));
        }
        b.valid = v;
        in.compileExpr(b.valid);
    }
    if (c.has("ERROR")) {
        // The ERROR text serves a failed VALID rule, so it is refused without one.
        if (!c.has("VALID"))
            throwSyntax("ERROR belongs to VALID");
        b.error = c.get("ERROR");
        in.compileExpr(b.error);
    }
    if (c.has("IN")) {
        if (trimBlanks(c.get("IN")).empty())
            throwSyntax("IN needs a work area or alias");
        b.inGiven = true;
        b.in = nameArg(in, c.get("IN"));
    }
    // The clauses move into the command and live as long as it does. The lambda takes its own
    // interpreter, so it does not hold on to the one that parsed the line.
    return simple([b = std::move(b)](Interpreter& in) { runBrowse(in, b); });
}

} // namespace

void installBrowseCommand(Interpreter& in) { in.addCommand("BROWSE", parseBrowse); }

} // namespace kw::rt
