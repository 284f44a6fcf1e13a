// One command line to a command: `= expr`, assignments, the verb table
// (with the platform's four-letter abbreviations), calls written as
// expressions, and lines holding `&name`, which are parsed again each time
// they run because the substituted text may change.
#include "runtime/lang/command_support.h"
#include "runtime/expr/name_chars.h"
#include "runtime/expr/macro.h"

#include <cctype>

namespace kw::rt {

namespace cmd {

// The error is raised when the command runs, not when the line is parsed, so a line that is never
// reached does no harm.
CommandPtr notAvailable(std::string what)
{
    return command([what = std::move(what)](Interpreter&) -> Flow { throwNotAvailable(what); });
}

// A compiled expression wins over the literal and is evaluated on each call, so a command run
// twice may get two different names. Its text is trimmed here; a quoted literal keeps its inner
// blanks.
std::string NameArg::value(Interpreter& in) const
{
    if (expr.valid())
        return trimBlanks(textOf(in, expr));
    return literal;
}

NameArg nameArg(Interpreter& in, std::string_view text)
{
    NameArg n;
    const std::string t = trimBlanks(text);
    // `(cFile)` compiles `cFile` now and evaluates it later. The size test matters here and for
    // quotes below: a lone bracket or quote mark would otherwise have no inner text to cut out.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        n.expr = in.compileExpr(t.substr(1, t.size() - 2));
        return n;
    }
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front()) {
        n.literal = t.substr(1, t.size() - 2);
        return n;
    }
    // Anything else is the name itself, not a variable to look up: `sales` means the text sales.
    n.literal = t;
    return n;
}

std::string textOf(Interpreter& in, const CompiledExpr& e)
{
    const Value v = in.eval(e);
    return v.text(); // a data type mismatch (9) for anything but text
}

double numberOf(Interpreter& in, const CompiledExpr& e) { return in.eval(e).number(); }

bool onOff(std::string_view text)
{
    const std::string w = upperText(trimBlanks(text));
    if (w == "ON")
        return true;
    if (w == "OFF")
        return false;
    // Reached for the empty text as well, so a switch given without a value is a syntax error.
    throwSyntax("ON or OFF expected");
}

} // namespace cmd

namespace {

using namespace cmd;

CommandPtr blockOutsideProgram(Interpreter&, std::string_view)
{
    throwSyntax("a block statement needs a program: a command text runs each line alone");
}
CommandPtr loopWordOutsideLoop(Interpreter&, std::string_view) { throwSyntax("EXIT and LOOP belong inside a loop"); }
CommandPtr parseRetry(Interpreter&, std::string_view)
{
    return command([](Interpreter& in) {
        in.retry();
        return Flow::Return;
    });
}
CommandPtr parseCancel(Interpreter&, std::string_view)
{
    // An exception instead of a Flow value, so it leaves all nested commands at once, up to the
    // code that catches RunEnded. QUIT works the same way with its own reason.
    return command([](Interpreter&) -> Flow { throw RunEnded(RunEnded::Reason::Cancel); });
}
CommandPtr parseQuit(Interpreter&, std::string_view)
{
    return command([](Interpreter&) -> Flow { throw RunEnded(RunEnded::Reason::Quit); });
}
// No command starts an outside program from stored code: that goes through
// the guarded shell service by name, never through shell text.
CommandPtr parseRun(Interpreter&, std::string_view)
{
    // Also reached from a line starting with `!`. The line parses, and the error comes only if it
    // is run.
    return notAvailable("RUN (outside programs start only through the shell service)");
}
// Data verbs need the verb as a third argument, so they cannot sit in kVerbs, whose parsers take
// two. The callers pass the full name from the table, so an abbreviation is already resolved here.
CommandPtr parseData(Interpreter& in, const std::string& verb, std::string_view rest)
{
    return parseDataCommand(in, verb, rest);
}

struct Verb {
    const char* name;
    Parser parse;
};

// Order matters where abbreviations meet: LOCA is LOCATE, as on the platform.
constexpr const char* kDataVerbs[] = {
    "SELECT",    "USE",     "GO",     "GOTO",   "SKIP",  "SEEK",   "LOCATE", "CONTINUE",
    "REPLACE",   "APPEND",  "RECALL", "PACK",   "ZAP",   "COUNT",  "SUM",    "INDEX",
    "SCATTER",   "GATHER",  "CREATE", "INSERT", "ALTER", "FLUSH",  "CLOSE",  "REINDEX",
    "CALCULATE", "AVERAGE", "BROWSE", "SORT",   "TOTAL", "UPDATE", "UNLOCK",
};

// Searched twice by parseCommand: first for the exact word, then for an abbreviation, where the
// first entry that fits wins. An entry sharing its first four letters with another must therefore
// stand in the intended order: ENDF finds ENDFOR before ENDFUNC.
const Verb kVerbs[] = {
    {"DO", parseDo},
    {"RETURN", parseReturn},
    {"RETRY", parseRetry},
    {"STORE", parseStore},
    {"PUBLIC", parsePublic},
    {"PRIVATE", parsePrivate},
    {"LOCAL", parseLocal}, // never abbreviated: LOCA is LOCATE
    {"PARAMETERS", parseParameters},
    {"LPARAMETERS", parseLParameters},
    {"DIMENSION", parseDimension},
    {"DECLARE", parseDimension},
    {"RELEASE", parseRelease},
    {"SET", parseSet},
    {"ON", parseOn},
    {"CANCEL", parseCancel},
    {"QUIT", parseQuit},
    {"RUN", parseRun},
    {"ERASE", parseErase},
    {"DELETE", parseDelete},
    {"COPY", parseCopy},
    {"RENAME", parseRename},
    {"MD", parseMd},
    {"MKDIR", parseMd},
    {"SAVE", parseSave},
    {"RESTORE", parseRestore},
    {"WAIT", parseWait},
    {"KEYBOARD", parseKeyboard},
    {"CLEAR", parseClear},
    {"PUSH", parsePush},
    {"POP", parsePop},
    {"DEFINE", parseDefine},
    {"ACTIVATE", parseActivate},
    {"DEACTIVATE", parseDeactivate},
    {"REPORT", parseReportForm},
    {"LABEL", parseLabelForm},
    {"READ", parseRead},
    {"EXIT", loopWordOutsideLoop},
    {"LOOP", loopWordOutsideLoop},
    {"IF", blockOutsideProgram},
    {"ELSE", blockOutsideProgram},
    {"ENDIF", blockOutsideProgram},
    {"CASE", blockOutsideProgram},
    {"OTHERWISE", blockOutsideProgram},
    {"ENDCASE", blockOutsideProgram},
    {"FOR", blockOutsideProgram},
    {"ENDFOR", blockOutsideProgram},
    {"NEXT", blockOutsideProgram},
    {"ENDDO", blockOutsideProgram},
    {"SCAN", blockOutsideProgram},
    {"ENDSCAN", blockOutsideProgram},
    {"WITH", blockOutsideProgram},
    {"ENDWITH", blockOutsideProgram},
    {"PROCEDURE", blockOutsideProgram},
    {"FUNCTION", blockOutsideProgram},
    {"ENDPROC", blockOutsideProgram},
    {"ENDFUNC", blockOutsideProgram},
};

// Keeps the raw line and the places of its macros, found once, and substitutes at every run. text_
// must stay declared before refs_, because refs_ is computed from the text already moved into
// text_.
class MacroCommand final : public Command {
public:
    explicit MacroCommand(std::string text) : text_(std::move(text)), refs_(findMacros(text_)) {}
    Flow run(Interpreter& in) const override
    {
        // The substituted line may hold `&name` again and come back from parseCommand as another
        // MacroCommand. The guard lives until that inner run returns, so each round of
        // substitution counts as one level deeper.
        Evaluator::Nesting guard(in.evaluator()); // a value that names itself
        const std::string line =
            substituteMacros(text_, refs_, [&](const std::string& name) { return in.globals().get(name).text(); });
        // The parsed command is a temporary that lives until run returns. Nothing is cached, since
        // the next run may produce another line.
        return in.parseCommand(line)->run(in);
    }

private:
    std::string text_;
    std::vector<MacroRef> refs_;
};

// Evaluates for the side effects and drops the result; it serves both `= expr` and a call written
// as a statement.
class ExprCommand final : public Command {
public:
    explicit ExprCommand(CompiledExpr e) : e_(std::move(e)) {}
    Flow run(Interpreter& in) const override
    {
        in.eval(e_);
        return Flow::Normal;
    }

private:
    CompiledExpr e_;
};

// Has two ways to store: a plain variable, `total` or `m.total`, goes straight to the variables by
// its upper-case name, and any other target, such as `a[2]` or `obj.name`, goes to the evaluator
// as text. plain_ is empty in the second case. target_ must be declared before plain_, which is
// computed from it.
class AssignCommand final : public Command {
public:
    AssignCommand(Interpreter& in, std::string target, std::string_view expr)
        : target_(std::move(target)), plain_(plainVariableName(target_)), e_(in.compileExpr(expr))
    {
        if (plain_.empty())
            targetExpr_ = in.compileExpr(target_); // checks its syntax now
    }
    Flow run(Interpreter& in) const override
    {
        // The value is computed before the target is touched, so an error in the expression leaves
        // the assignment undone.
        const Value v = in.eval(e_);
        if (!plain_.empty())
            in.globals().assign(plain_, v);
        else
            in.evaluator().assign(target_, v);
        return Flow::Normal;
    }

private:
    std::string target_, plain_;
    CompiledExpr e_, targetExpr_;
};

} // namespace

// Names are stored in upper case because parseCommand compares them with an upper-case verb.
// Adding a name again replaces its parser, and an empty parser removes it.
void Interpreter::addCommand(std::string_view verb, CommandParser parser)
{
    if (parser)
        added_[upperText(verb)] = std::move(parser);
    else
        added_.erase(upperText(verb));
}

CommandPtr Interpreter::parseCommand(std::string_view line)
{
    const std::string t = trimBlanks(line);
    if (t.empty())
        return cmd::simple([](Interpreter&) {});
    // Must come before all other tests: the macro may supply the verb, the target or any other
    // part, so nothing else about the line can be decided yet.
    if (!findMacros(t).empty())
        return std::make_unique<MacroCommand>(t);
    if (t[0] == '=')
        return std::make_unique<ExprCommand>(compileExpr(t.substr(1)));
    if (t[0] == '!')
        return parseRun(*this, t.substr(1));
    if (t[0] == '?')
        return parsePrint(*this, t);
    // Tried before the verb tables, so a variable may carry a verb's name: `count = 5` assigns,
    // while `COUNT TO n` has no `=` after its first name and goes on to the verbs.
    std::string target, expr;
    if (splitAssignment(t, target, expr))
        return std::make_unique<AssignCommand>(*this, std::move(target), expr);

    size_t n = 0;
    while (n < t.size() && isNameChar(t[n]))
        ++n;
    // A verb must be followed by a blank or the end of the line. `foo()` and `obj.run()` fail this
    // test and go to the call check below.
    const bool wordEnds = n == t.size() || t[n] == ' ' || t[n] == '\t';
    if (n > 0 && wordEnds) {
        const std::string verb = upperText(t.substr(0, n));
        const std::string_view rest = std::string_view(t).substr(n);
        // Added commands come first and match by abbreviation too, so they can take over a
        // built-in verb. Even a full built-in word is caught when it is the beginning of a longer
        // added name.
        for (const auto& [name, parse] : added_)
            if (keywordMatches(verb, name))
                return parse(*this, rest);
        // Both tables are searched for the whole word before either is searched for abbreviations,
        // so a verb written in full is never taken as the short form of another.
        for (const Verb& v : kVerbs)
            if (verb == v.name)
                return v.parse(*this, rest);
        for (const char* d : kDataVerbs)
            if (verb == d)
                return parseData(*this, d, rest);
        // LOCAL is passed over, so LOCA falls through to LOCATE in the loop below. LOCAL in full
        // was already found above.
        for (const Verb& v : kVerbs)
            if (std::string_view(v.name) != "LOCAL" && keywordMatches(verb, v.name))
                return v.parse(*this, rest);
        for (const char* d : kDataVerbs)
            if (keywordMatches(verb, d))
                return parseData(*this, d, rest);
    }
    // A call written as a statement: foo(), obj.method(), obj.list[2].run()
    if (n > 0 && t.back() == ')')
        return std::make_unique<ExprCommand>(compileExpr(t));
    // Left for lines such as `FOO BAR`: no known verb, no assignment, and no closing bracket that
    // would make it a call.
    throw RuntimeError(err::UnrecognizedCommand, "Unrecognized command verb.");
}

} // namespace kw::rt
