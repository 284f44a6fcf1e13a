// Calls and values: DO, DO FORM, RETURN, STORE, PUBLIC, PRIVATE, LOCAL,
// PARAMETERS, LPARAMETERS, DIMENSION, RELEASE, and ON ERROR / ON SHUTDOWN.
#include "runtime/lang/command_support.h"
#include "runtime/value/error_helpers.h"

namespace kw::rt::cmd {

namespace {

// One argument of DO ... WITH: a plain variable goes by reference.
struct CallArgument {
    std::string refName; // plain variable (or @name); empty for an expression
    bool forced = false; // m.name or @name: never a field
    CompiledExpr expr;
};

// Runs when the DO is parsed, so a syntax error in an argument shows before anything is called.
// The values are left to evaluateArguments, which works from this list at each run.
std::vector<CallArgument> callArguments(Interpreter& in, std::string_view text)
{
    std::vector<CallArgument> out;
    for (const std::string& a : splitArguments(text)) {
        CallArgument c;
        std::string t = a;
        // `@ total` becomes `total`: the mark is cut off and the blanks after it go too, since the
        // name test and the compiler below take the bare name.
        if (!t.empty() && t[0] == '@') {
            t = trimBlanks(t.substr(1));
            c.forced = true;
        }
        if (t.empty())
            throwSyntax("argument left out");
        c.refName = plainVariableName(t);
        // Plain `x` gives 1 + 2 <= 1, so t[1] is not looked at; `m.x` gives 1 + 2 <= 3 and its dot
        // sets the flag. The sum is at least 2, so t[1] exists whenever it is read.
        if (c.refName.size() + 2 <= t.size() && (t[1] == '.' || t[1] == '-'))
            c.forced = true; // m.name
        // A name is compiled as well, because evaluateArguments evaluates it as an expression when
        // it turns out to be a field or no variable of that name exists.
        c.expr = in.compileExpr(t);
        out.push_back(std::move(c));
    }
    return out;
}

// Evaluates the arguments; names the variables passed by reference.
void evaluateArguments(Interpreter& in, const std::vector<CallArgument>& args, std::vector<Value>& values,
                       std::vector<std::string>& refs)
{
    // Both lists grow by one entry per argument and must stay in step: refs[i] is empty where
    // values[i] is passed by value.
    values.clear();
    refs.clear();
    for (const CallArgument& a : args) {
        std::string ref;
        if (!a.refName.empty()) {
            // Decided at each run, since the selected area can differ by then. With a field QTY in
            // that area, `WITH qty` passes the field's value, while `WITH m.qty` names the
            // variable.
            const DataContext* d = in.data();
            const bool field =
                !a.forced && d && d->selectedArea() > 0 && d->findField(d->selectedArea(), a.refName).has_value();
            // A name that is no existing variable is left to the evaluation below, which handles
            // it like an ordinary expression.
            if (!field && in.globals().exists(a.refName))
                ref = a.refName;
        }
        if (!ref.empty())
            values.push_back(in.globals().get(ref)); // arrays stay arrays
        else
            values.push_back(in.eval(a.expr));
        refs.push_back(std::move(ref));
    }
}

// Checks the clauses and compiles the arguments once; the returned command keeps copies of them,
// since it outlives this call and its text view.
CommandPtr parseDoForm(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"NAME", "WITH", "TO", "NOSHOW", "LINKED"});
    if (c.head.empty())
        throwSyntax("DO FORM needs a form name");
    NameArg form = nameArg(in, c.head);
    std::string nameVar = plainVariableName(c.get("NAME"));
    std::string toVar = plainVariableName(c.get("TO"));
    // An empty result beside a clause that is present means its text was blank or no plain name.
    if ((c.has("NAME") && nameVar.empty()) || (c.has("TO") && toVar.empty()))
        throwSyntax("DO FORM NAME and TO take a name");
    std::vector<CompiledExpr> args;
    for (const std::string& a : splitArguments(c.get("WITH")))
        args.push_back(in.compileExpr(a));
    const bool noShow = c.has("NOSHOW");
    return simple([=](Interpreter& in) {
        // Looked up before the arguments are evaluated, so without a form runner none of their
        // side effects happen.
        FormLauncher* runner = in.registry().formRunner();
        if (!runner)
            throwNotAvailable("DO FORM (the form runner)");
        DoFormOptions o;
        o.nameVar = nameVar;
        o.toVar = toVar;
        o.noShow = noShow;
        for (const CompiledExpr& e : args)
            o.args.push_back(in.eval(e));
        runner->doForm(form.value(in), std::move(o));
    });
}

// Serves the commands that take bare names without sizes; the first entry that is no plain name
// stops the whole command while it is parsed.
std::vector<std::string> nameList(std::string_view text)
{
    std::vector<std::string> out;
    for (const std::string& a : splitArguments(text)) {
        std::string n = plainVariableName(a);
        if (n.empty())
            throwSyntax("a name expected: " + a);
        out.push_back(std::move(n));
    }
    return out;
}

// name, name[3], name(2,4) as PUBLIC / LOCAL / DIMENSION take them.
struct Declared {
    std::string name;
    // Invalid when left out: without rows the entry is a plain variable, without cols an array of
    // one dimension.
    CompiledExpr rows, cols;
};

std::vector<Declared> declarations(Interpreter& in, std::string_view text)
{
    std::vector<Declared> out;
    std::string t = trimBlanks(text);
    // `ARRAY x[3]` is cut to `x[3]`; the word is optional and changes nothing in the result.
    if (keywordMatches(upperText(t.substr(0, t.find(' '))), "ARRAY"))
        t = trimBlanks(t.substr(t.find(' ') == std::string::npos ? t.size() : t.find(' ')));
    for (const std::string& a : splitArguments(t)) {
        Declared d;
        const size_t open = a.find_first_of("[(");
        d.name = plainVariableName(a.substr(0, open));
        if (d.name.empty())
            throwSyntax("a name expected: " + a);
        if (open != std::string::npos) {
            // The closing mark must be the partner of the opening one, so `x[3)` is refused.
            const char close = a[open] == '[' ? ']' : ')';
            if (a.back() != close)
                throwSyntax("missing " + std::string(1, close));
            // For `grid(2,4)` open is 4 and the size 9, so 9 - 4 - 2 = 3 characters are taken:
            // `2,4`.
            const std::vector<std::string> dims = splitArguments(a.substr(open + 1, a.size() - open - 2));
            if (dims.empty() || dims.size() > 2)
                throwInvalidSubscript();
            d.rows = in.compileExpr(dims[0]);
            if (dims.size() == 2)
                d.cols = in.compileExpr(dims[1]);
        }
        out.push_back(std::move(d));
    }
    if (out.empty())
        throwSyntax("names expected");
    return out;
}

int dimensionOf(Interpreter& in, const CompiledExpr& e)
{
    const double d = in.eval(e).number();
    // Written as a negated range so that a NaN fails it too. A fraction is dropped after the test:
    // 3.7 gives 3, while 0.9 is refused.
    if (!(d >= 1 && d <= 65000))
        throwInvalidSubscript();
    return static_cast<int>(d);
}

// Runs with the command, so sizes may depend on variables of that moment. Entries are handled in
// order, and one that throws leaves those before it declared.
void declare(Interpreter& in, const std::vector<Declared>& list, VarScope scope, bool plainDimension)
{
    for (const Declared& d : list) {
        if (d.rows.valid()) {
            const int rows = dimensionOf(in, d.rows);
            // 0 columns stands for one dimension; a written size cannot be 0, as dimensionOf
            // starts at 1.
            const int cols = d.cols.valid() ? dimensionOf(in, d.cols) : 0;
            if (plainDimension)
                in.globals().dimension(d.name, rows, cols);
            else
                in.globals().dimension(d.name, rows, cols, scope);
            continue;
        }
        switch (scope) {
        case VarScope::Public: in.globals().declarePublic(d.name); break;
        case VarScope::Local: in.globals().declareLocal(d.name); break;
        case VarScope::Private: in.globals().declarePrivate(d.name); break;
        }
    }
}

} // namespace

CommandPtr parseDo(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> words = topLevelWords(rest);
    if (!words.empty() && words[0].upper == "FORM")
        return parseDoForm(in, rest.substr(words[0].end));
    // Only a leading WHILE or CASE counts; the check on the text before it keeps a later word from
    // being taken for one.
    if (!words.empty() && (keywordMatches(words[0].upper, "WHILE") || words[0].upper == "CASE") &&
        trimBlanks(rest.substr(0, words[0].begin)).empty())
        throwSyntax("a block statement needs a program: a command text runs each line alone");
    const Clauses c = parseClauses(rest, {"IN", "WITH"});
    if (c.head.empty())
        throwSyntax("DO needs a name");
    const NameArg name = nameArg(in, c.head);
    const NameArg library = c.has("IN") ? nameArg(in, c.get("IN")) : NameArg{};
    if (c.has("IN") && library.empty())
        throwSyntax("DO ... IN needs a library");
    std::vector<CallArgument> args = callArguments(in, c.get("WITH"));
    return simple([name, library, args = std::move(args)](Interpreter& in) {
        std::vector<Value> values;
        std::vector<std::string> refs;
        evaluateArguments(in, args, values, refs);
        // An empty library text stands for a missing IN.
        in.callByName(name.value(in), library.empty() ? std::string() : library.value(in), values, refs);
    });
}

CommandPtr parseReturn(Interpreter& in, std::string_view rest)
{
    const std::string t = trimBlanks(rest);
    // A bare RETURN leaves the return value as it stands; setReturnValue is called only in the
    // form with an expression.
    if (t.empty())
        return command([](Interpreter&) { return Flow::Return; });
    // RETURN TO MASTER and friends unwind several levels; nothing here uses them.
    const std::vector<CommandWord> w = topLevelWords(t);
    if (!w.empty() && w[0].begin == 0 && w[0].upper == "TO")
        return notAvailable("RETURN TO");
    CompiledExpr e = in.compileExpr(t);
    return command([e](Interpreter& in) {
        in.setReturnValue(in.eval(e));
        return Flow::Return;
    });
}

CommandPtr parseStore(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"TO"});
    if (c.head.empty() || !c.has("TO"))
        throwSyntax("STORE value TO names");
    CompiledExpr e = in.compileExpr(c.head);
    std::vector<std::string> targets = splitArguments(c.get("TO"));
    if (targets.empty())
        throwSyntax("STORE needs a name");
    for (const std::string& t : targets)
        if (plainVariableName(t).empty())
            in.compileExpr(t); // checks the target's syntax now
    return simple([e, targets](Interpreter& in) {
        // Evaluated once, before the first target is written, so `STORE x + 1 TO x, y` gives both
        // the same value.
        const Value v = in.eval(e);
        for (const std::string& t : targets) {
            const std::string plain = plainVariableName(t);
            if (!plain.empty())
                in.globals().assign(plain, v);
            else
                in.evaluator().assign(t, v);
        }
    });
}

CommandPtr parsePublic(Interpreter& in, std::string_view rest)
{
    auto list = declarations(in, rest);
    return simple([list](Interpreter& in) { declare(in, list, VarScope::Public, false); });
}

CommandPtr parseLocal(Interpreter& in, std::string_view rest)
{
    auto list = declarations(in, rest);
    return simple([list](Interpreter& in) { declare(in, list, VarScope::Local, false); });
}

CommandPtr parseDimension(Interpreter& in, std::string_view rest)
{
    auto list = declarations(in, rest);
    // PUBLIC and LOCAL accept a bare name; here each entry must have rows, so declare takes its
    // array branch for the whole list.
    for (const Declared& d : list)
        if (!d.rows.valid())
            throwSyntax("DIMENSION needs the size of " + d.name);
    return simple([list](Interpreter& in) { declare(in, list, VarScope::Private, true); });
}

CommandPtr parsePrivate(Interpreter&, std::string_view rest)
{
    const std::string t = trimBlanks(rest);
    const std::vector<CommandWord> w = topLevelWords(t);
    if (!w.empty() && w[0].begin == 0 && w[0].upper == "ALL")
        return notAvailable("PRIVATE ALL");
    std::vector<std::string> names = nameList(t);
    return simple([names](Interpreter& in) {
        for (const std::string& n : names)
            in.globals().declarePrivate(n);
    });
}

// The flag handed to bindParameters is all that separates this from LPARAMETERS.
CommandPtr parseParameters(Interpreter&, std::string_view rest)
{
    std::vector<std::string> names = nameList(rest);
    return simple([names](Interpreter& in) { in.bindParameters(names, false); });
}

CommandPtr parseLParameters(Interpreter&, std::string_view rest)
{
    std::vector<std::string> names = nameList(rest);
    return simple([names](Interpreter& in) { in.bindParameters(names, true); });
}

CommandPtr parseRelease(Interpreter& in, std::string_view rest)
{
    const std::string t = trimBlanks(rest);
    const std::vector<CommandWord> w = topLevelWords(t);
    if (!w.empty() && w[0].begin == 0) {
        const std::string& first = w[0].upper;
        if (first == "PAD" || first == "BAR" || first == "POPUPS" || first == "POPUP" || first == "MENUS" ||
            first == "MENU")
            return parseReleaseMenu(in, first, std::string_view(t).substr(w[0].end));
        if (first == "ALL") {
            const Clauses c = parseClauses(std::string_view(t).substr(w[0].end), {"LIKE", "EXCEPT"});
            if (!c.head.empty() || (c.has("LIKE") && c.has("EXCEPT")))
                throwSyntax("RELEASE ALL [LIKE|EXCEPT pattern]");
            // Without LIKE or EXCEPT the pattern is `*`; an empty one can then only come from a
            // clause with no text after it.
            const bool except = c.has("EXCEPT");
            const std::string pattern = c.has("LIKE") ? c.get("LIKE") : except ? c.get("EXCEPT") : "*";
            if (pattern.empty())
                throwSyntax("RELEASE ALL LIKE needs a pattern");
            return simple([pattern, except](Interpreter& in) {
                in.globals().releaseLike(pattern, except, Globals::ReleaseRange::CurrentFrame);
            });
        }
    }
    std::vector<std::string> names = nameList(t);
    return simple([names](Interpreter& in) {
        for (const std::string& n : names)
            in.globals().release(n);
    });
}

CommandPtr parseOn(Interpreter& in, std::string_view rest)
{
    const std::string t = trimBlanks(rest);
    const std::vector<CommandWord> w = topLevelWords(t);
    if (w.empty() || w[0].begin != 0)
        throwSyntax("ON what?");
    const std::string what = w[0].upper;
    const std::string text = trimBlanks(std::string_view(t).substr(w[0].end));
    if (what == "ERROR") {
        if (!text.empty())
            in.parseCommand(text); // a handler that cannot run is refused now
        // The text, not the parsed command, is kept; a bare ON ERROR hands over an empty one.
        return simple([text](Interpreter& in) { in.setErrorCommand(text); });
    }
    if (keywordMatches(what, "SHUTDOWN")) {
        if (!text.empty())
            in.parseCommand(text);
        return simple([text](Interpreter& in) { in.setShutdownCommand(text); });
    }
    if (keywordMatches(what, "ESCAPE"))
        return simple([](Interpreter&) {}); // nothing here reacts to Escape by itself
    return parseOnInterface(in, what, text);
}

} // namespace kw::rt::cmd
