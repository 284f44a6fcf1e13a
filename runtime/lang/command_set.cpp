// SET commands: the switches that change how the language evaluates, the
// procedure libraries, and the switches accepted because they change
// nothing here (console, talk, bell ...). Data and interface switches go to
// their groups.
#include "runtime/expr/date_format.h"
#include "runtime/lang/command_support.h"
#include "runtime/value/error_helpers.h"

namespace kw::rt::cmd {

namespace {

// "TO x", "x" or "= x" after the option.
std::string valueText(std::string_view rest)
{
    // `TO 5`, `= 5` and `5` all give `5`. TO counts only as the very first word, so one further on
    // stays part of the value. Option names are compared in upper case, but the value keeps its
    // own case.
    std::string t = trimBlanks(rest);
    const std::vector<CommandWord> w = topLevelWords(t);
    if (!w.empty() && w[0].begin == 0 && w[0].upper == "TO")
        return trimBlanks(std::string_view(t).substr(w[0].end));
    if (!t.empty() && t[0] == '=')
        return trimBlanks(std::string_view(t).substr(1));
    return t;
}

using SwitchField = bool LangSettings::*;

// The member pointer lets one function serve all the plain switches. ON or OFF is checked while
// parsing, and the run only stores the result.
CommandPtr onOffSwitch(std::string_view rest, SwitchField field)
{
    const bool on = onOff(valueText(rest));
    return simple([field, on](Interpreter& in) { in.settings().*field = on; });
}

CommandPtr nothing()
{
    return simple([](Interpreter&) {});
}

DateOrder dateOrderOf(const std::string& w)
{
    static const std::pair<const char*, DateOrder> kOrders[] = {
        {"AMERICAN", DateOrder::American}, {"BRITISH", DateOrder::British}, {"GERMAN", DateOrder::German},
        {"ANSI", DateOrder::Ansi},         {"JAPAN", DateOrder::Japan},     {"YMD", DateOrder::Ymd},
        {"DMY", DateOrder::Dmy},           {"MDY", DateOrder::Mdy},         {"ITALIAN", DateOrder::Italian},
        {"FRENCH", DateOrder::French},     {"USA", DateOrder::Usa},         {"TAIWAN", DateOrder::Taiwan},
        {"SHORT", DateOrder::Short},       {"LONG", DateOrder::Long},
    };
    // The word must already be in upper case. AMER finds AMERICAN, but short names such as USA or
    // DMY have to be whole, because an abbreviation needs at least four letters.
    for (const auto& [name, order] : kOrders)
        if (keywordMatches(w, name))
            return order;
    throwSyntax("unknown date format " + w);
}

// Accepted: the platform's switches for its own screen, sound and
// compatibility, none of which changes anything in this system.
constexpr const char* kNoEffect[] = {
    "TALK",        "ESCAPE",     "CONFIRM",   "ENGINEBEHAVIOR", "CURSOR",     "BELL",        "CONSOLE",
    "CLASSLIB",    "LIBRARY",    "NOTIFY",    "STATUS",         "SCOREBOARD", "CLOCK",       "ECHO",
    "HELP",        "RESOURCE",   "OPTIMIZE",  "COMPATIBLE",     "DEBUG",      "DEVELOPMENT", "TYPEAHEAD",
    "INTENSITY",   "COLOR",      "DOHISTORY", "LOGERRORS",      "FULLPATH",   "HEADINGS",    "NULL",
    "NULLDISPLAY", "POINT",      "SEPARATOR", "CURRENCY",       "PRINTER",    "DEVICE",      "KEYCOMP",
    "TRBETWEEN",   "MULTILOCKS", "REFRESH",   "LOCK",           "EXCLUSIVE",  "WINDOW",
};

} // namespace

CommandPtr parseSet(Interpreter& in, std::string_view rest)
{
    const std::string t = trimBlanks(rest);
    const std::vector<CommandWord> w = topLevelWords(t);
    // The first top-level word can lie further on when the line opens with a literal or a bracket,
    // so its position is checked too: `SET (x) TO y` has TO as its first word and is refused.
    if (w.empty() || w[0].begin != 0)
        throwSyntax("SET what?");
    const std::string option = w[0].upper;
    // A view into the local t. It is gone once this function returns, so the commands built below
    // capture strings or compiled expressions, never this view.
    const std::string_view after = std::string_view(t).substr(w[0].end);

    // The tests run from top to bottom and the first match returns, so an option tested here hides
    // any later one that fits the same word.
    if (keywordMatches(option, "EXACT"))
        return onOffSwitch(after, &LangSettings::exact);
    if (keywordMatches(option, "DELETED"))
        return onOffSwitch(after, &LangSettings::deleted);
    if (keywordMatches(option, "SAFETY"))
        return onOffSwitch(after, &LangSettings::safety);
    if (keywordMatches(option, "SECONDS"))
        return onOffSwitch(after, &LangSettings::seconds);
    if (option == "ANSI")
        return onOffSwitch(after, &LangSettings::ansi);
    // Two commands share this word: CENTURY ON or OFF, and CENTURY TO with numbers. valueText
    // removes the TO that tells them apart, so the untouched text is examined as well.
    if (keywordMatches(option, "CENTURY")) {
        const std::string v = valueText(after);
        const std::vector<CommandWord> vw = topLevelWords(trimBlanks(after));
        if (!vw.empty() && vw[0].begin == 0 && vw[0].upper == "TO") {
            // SET CENTURY TO [n [ROLLOVER r]]
            const Clauses c = parseClauses(v, {"ROLLOVER"});
            CompiledExpr base = c.head.empty() ? CompiledExpr() : in.compileExpr(c.head);
            CompiledExpr roll = c.has("ROLLOVER") ? in.compileExpr(c.get("ROLLOVER")) : CompiledExpr();
            return simple([base, roll](Interpreter& in) {
                // Missing parts get defaults at run time: `SET CENTURY TO` alone stores 19 and 0,
                // and `TO 20 ROLLOVER 50` stores 20 and 50.
                const double b = base.valid() ? numberOf(in, base) : 19;
                const double r = roll.valid() ? numberOf(in, roll) : 0;
                // Written as a negated range so that a NaN, which fails every comparison, is
                // refused too. Both numbers are checked before either is stored, so an error
                // changes neither setting. Fractions are cut off below: 19.7 becomes 19.
                if (!(b >= 1 && b <= 99) || !(r >= 0 && r <= 99))
                    throwInvalidArgument();
                in.settings().centuryBase = static_cast<int>(b);
                in.settings().rollover = static_cast<int>(r);
            });
        }
        return onOffSwitch(after, &LangSettings::century);
    }
    if (keywordMatches(option, "STRICTDATE")) {
        CompiledExpr e = in.compileExpr(valueText(after));
        // Any number but zero turns it on, so 1 and 2 have the same effect here.
        return simple([e](Interpreter& in) { in.settings().strictDate = numberOf(in, e) != 0; });
    }
    if (keywordMatches(option, "HOURS")) {
        CompiledExpr e = in.compileExpr(valueText(after));
        return simple([e](Interpreter& in) {
            const double h = numberOf(in, e);
            // Only the exact values 12 and 24 pass, and the setting keeps just which of the two it
            // was.
            if (h != 12 && h != 24)
                throwInvalidArgument();
            in.settings().hours24 = h == 24;
        });
    }
    if (keywordMatches(option, "DECIMALS")) {
        CompiledExpr e = in.compileExpr(valueText(after));
        return simple([e](Interpreter& in) {
            const double d = numberOf(in, e);
            // The range is tested before the fraction is cut: 2.9 is stored as 2, but 18.5 is
            // refused.
            if (!(d >= 0 && d <= 18))
                throwInvalidArgument();
            in.settings().decimals = static_cast<int>(d);
        });
    }
    if (option == "DATE") {
        // The name is resolved while parsing, so an unknown format fails before the command can
        // run.
        const DateOrder order = dateOrderOf(upperText(valueText(after)));
        // The format brings its own separator; SET MARK may replace it after.
        return simple([order](Interpreter& in) {
            in.settings().dateOrder = order;
            in.settings().dateMark = defaultDateMark(order);
        });
    }
    if (option == "MARK") {
        const std::string v = valueText(after);
        if (v.empty()) // SET MARK TO alone: the slash again
            return simple([](Interpreter& in) { in.settings().dateMark = '/'; });
        CompiledExpr e = in.compileExpr(v);
        return simple([e](Interpreter& in) {
            const std::string m = textOf(in, e);
            // Only the first character counts: "-" and "-/" both set the dash, and an empty text
            // brings back the slash.
            in.settings().dateMark = m.empty() ? '/' : m[0];
        });
    }
    if (keywordMatches(option, "UDFPARMS")) {
        const std::string v = upperText(valueText(after));
        bool byRef;
        // REFERENCE may be shortened to four letters or more, but VALUE is compared whole, so VALU
        // is a syntax error.
        if (keywordMatches(v, "REFERENCE"))
            byRef = true;
        else if (v == "VALUE")
            byRef = false;
        else
            throwSyntax("SET UDFPARMS TO VALUE or REFERENCE");
        return simple([byRef](Interpreter& in) { in.settings().udfParmsByReference = byRef; });
    }
    if (keywordMatches(option, "REPROCESS")) {
        // SET REPROCESS TO n [SECONDS] | AUTOMATIC
        const std::string v = valueText(after);
        const std::vector<CommandWord> vw = topLevelWords(v);
        // Only AUTOMATIC standing alone is the keyword; with anything beside it the text is
        // handled as a count.
        if (vw.size() == 1 && keywordMatches(vw[0].upper, "AUTOMATIC"))
            return simple([](Interpreter& in) {
                in.settings().reprocess = kReprocessAutomatic;
                in.settings().reprocessSeconds = false;
            });
        // SECONDS is a unit only as the last word with something before it: `5 SECONDS` leaves the
        // count `5`. Alone, at position 0, it is compiled as an expression.
        const bool seconds = !vw.empty() && vw.back().begin > 0 && keywordMatches(vw.back().upper, "SECONDS");
        const std::string count = seconds ? trimBlanks(std::string_view(v).substr(0, vw.back().begin)) : v;
        if (count.empty())
            throwSyntax("SET REPROCESS TO attempts [SECONDS] | AUTOMATIC");
        CompiledExpr e = in.compileExpr(count);
        return simple([e, seconds](Interpreter& in) {
            const double n = numberOf(in, e);
            // kReprocessAutomatic is the lower bound, so it can also be given as a number. With
            // SECONDS a negative count makes no sense and is refused.
            if (!(n >= kReprocessAutomatic && n <= 32000) || (seconds && n < 0))
                throwInvalidArgument();
            in.settings().reprocess = static_cast<int>(n);
            // A count of zero drops the unit, so the seconds flag is set only together with a
            // positive number.
            in.settings().reprocessSeconds = seconds && n > 0;
        });
    }
    if (keywordMatches(option, "PROCEDURE")) {
        // SET PROCEDURE TO [a, b] [ADDITIVE]: libraries of the registry.
        const Clauses c = parseClauses(valueText(after), {"ADDITIVE"});
        // With nothing after TO the list stays empty and is still passed on to the registry.
        std::vector<std::string> libs;
        for (const std::string& a : splitArguments(c.head)) {
            const NameArg n = nameArg(in, a);
            // The names are fixed while parsing, so `(expression)`, whose value is known only at
            // run time, is refused. Quoted names pass, without their quotes.
            if (n.expr.valid())
                throwSyntax("SET PROCEDURE takes library names");
            libs.push_back(n.literal);
        }
        const bool additive = c.has("ADDITIVE");
        return simple([libs, additive](Interpreter& in) { in.registry().setProcedureLibraries(libs, additive); });
    }
    // The value after these options is not examined, so `SET TALK` with any word after it is
    // accepted. A name in this list never reaches the interface or data group below.
    for (const char* n : kNoEffect)
        if (keywordMatches(option, n))
            return nothing();
    // A null result means the group does not know the option. The interface group is asked first
    // and wins if both would take it.
    if (CommandPtr ui = parseSetInterface(in, option, after))
        return ui;
    if (CommandPtr data = parseSetData(in, option, after))
        return data;
    throwSyntax("SET " + option + " is not known here");
}

} // namespace kw::rt::cmd
