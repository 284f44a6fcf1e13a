// Interface commands: wait window, typed keys, key bindings, menus, the
// status line. They call the interface services; what a binding or a menu
// choice runs is a command text that comes back through the command runner
// (installAsCommandRunner). The event loop belongs to a later part of the
// system and is not available yet; REPORT FORM and LABEL FORM are the
// interpreter's own (runtime/lang/command_report.cpp).
#include "runtime/ui/command_ui.h"

#include "runtime/lang/command_support.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"

#include <tuple>

namespace kw::rt {

namespace cmd::iface {

namespace {

// Gives the upper-cased first word only when nothing but blanks stands before it, and an empty
// string otherwise. The offset in `end` is written only on success, so callers set it to 0 first;
// a failed match then leaves their substr(end) as the whole text.
std::string firstUpper(std::string_view t, size_t* end = nullptr)
{
    const std::vector<CommandWord> w = topLevelWords(t);
    if (w.empty() || !trimBlanks(t.substr(0, w[0].begin)).empty())
        return {};
    if (end)
        *end = w[0].end;
    return w[0].upper;
}

// The first blank-separated token (a key label such as CTRL+F) and the rest.
std::pair<std::string, std::string> token(std::string_view t)
{
    const std::string s = trimBlanks(t);
    const size_t blank = s.find_first_of(" \t");
    if (blank == std::string::npos)
        return {s, {}};
    // "CTRL+F  DO x" splits into "CTRL+F" and "DO x". The case of both parts is kept, so callers
    // that need upper-cased names do that themselves.
    return {s.substr(0, blank), trimBlanks(s.substr(blank))};
}

// "name OF owner"
std::pair<std::string, std::string> nameOf(std::string_view t, const char* what)
{
    const Clauses c = parseClauses(t, {"OF"});
    if (c.head.empty() || c.get("OF").empty())
        throwSyntax(std::string(what) + " name OF name");
    return {upperText(c.head), upperText(c.get("OF"))};
}

// What DEFINE PAD and DEFINE BAR have in common after parsing. The prompt, key text and message
// are compiled here but evaluated when the command runs. The skip condition stays as text, because
// UiCondition takes text.
struct ItemClauses {
    std::string name, owner;
    CompiledExpr prompt;
    std::string key;
    CompiledExpr keyText, message;
    std::string skipFor;
    std::string before, after;
    bool bold = false;
};

ItemClauses itemClauses(Interpreter& in, std::string_view t, const char* what)
{
    // COLOR, FONT, PICTURE, PICTRES and MARK are recognised as clauses but not read below, so they
    // are accepted without effect.
    const Clauses c = parseClauses(t, {"OF", "PROMPT", "KEY", "SKIP", "MESSAGE", "BEFORE", "AFTER", "COLOR", "FONT",
                                       "STYLE", "PICTURE", "PICTRES", "MARK"});
    ItemClauses ic;
    ic.name = upperText(c.head);
    ic.owner = upperText(c.get("OF"));
    if (ic.name.empty() || ic.owner.empty() || !c.has("PROMPT"))
        throwSyntax(std::string(what) + " name OF name PROMPT text");
    ic.prompt = in.compileExpr(c.get("PROMPT"));
    if (c.has("KEY")) {
        // The label before the comma is kept as written, while the part after it is an expression.
        // KEY CTRL+S, "Save key" gives the label CTRL+S and a compiled key text.
        const std::vector<std::string> k = splitArguments(c.get("KEY"));
        if (k.empty() || k.size() > 2)
            throwSyntax("KEY label [, text]");
        ic.key = k[0];
        if (k.size() == 2)
            ic.keyText = in.compileExpr(k[1]);
    }
    if (c.has("SKIP")) {
        const std::string s = c.get("SKIP");
        size_t end = 0;
        // A bare SKIP disables the item outright, so it becomes the constant condition .T.; "FOR x
        // > 3" leaves "x > 3".
        if (s.empty())
            ic.skipFor = ".T.";
        else if (firstUpper(s, &end) == "FOR")
            ic.skipFor = trimBlanks(std::string_view(s).substr(end));
        else
            throwSyntax("SKIP [FOR condition]");
        // An empty condition would never disable anything (see UiCondition::holds), so SKIP FOR
        // with nothing after it is refused instead of being silently ignored.
        if (ic.skipFor.empty())
            throwSyntax("SKIP FOR needs a condition");
        in.compileExpr(ic.skipFor); // checked now, evaluated when shown
    }
    if (c.has("MESSAGE"))
        ic.message = in.compileExpr(c.get("MESSAGE"));
    ic.before = upperText(c.get("BEFORE"));
    ic.after = upperText(c.get("AFTER"));
    // The clause is searched as source text and not evaluated, so any B in it, in either case,
    // makes the item bold.
    if (c.has("STYLE"))
        ic.bold = upperText(c.get("STYLE")).find('B') != std::string::npos;
    return ic;
}

// Called when the DEFINE command runs. The key text and message are evaluated once at that point
// and stored as plain text, while the skip condition goes along as an expression to be tested
// later.
MenuItemOptions optionsOf(Interpreter& in, const ItemClauses& ic)
{
    MenuItemOptions o;
    o.key = ic.key;
    if (ic.keyText.valid())
        o.keyText = textOf(in, ic.keyText);
    if (!ic.skipFor.empty())
        o.skipFor = UiCondition(ic.skipFor);
    if (ic.message.valid())
        o.message = textOf(in, ic.message);
    o.before = ic.before;
    o.after = ic.after;
    o.bold = ic.bold;
    return o;
}

int barNumber(Interpreter& in, const std::string& text)
{
    const double d = in.eval(in.compileExpr(text)).number();
    // Written as a negated range so that NaN is refused too. The fraction is dropped after the
    // check: 12.9 gives bar 12, while 0.9 is an invalid argument.
    if (!(d >= 1 && d <= 1e6))
        throwInvalidArgument();
    return static_cast<int>(d);
}

} // namespace

CommandPtr parseWait(Interpreter& in, std::string_view rest)
{
    // Must come before the clause parsing, which does not list CLEAR and would leave it as the
    // text to show.
    if (firstUpper(rest) == "CLEAR")
        return simple([](Interpreter&) { ui().clearWaitWindow(); });
    const Clauses c = parseClauses(rest, {"WINDOW", "NOWAIT", "NOCLEAR", "TIMEOUT", "TO", "AT"});
    if (c.has("TO"))
        return notAvailable("WAIT ... TO (reading a key into a value)");
    // The text may stand before the clauses or right after WINDOW, but not in both places. With
    // neither, the command falls back on its default prompt.
    if (!c.head.empty() && !c.get("WINDOW").empty())
        throwSyntax("WAIT takes one text");
    const std::string textPart = c.head.empty() ? c.get("WINDOW") : c.head;
    CompiledExpr text = textPart.empty() ? CompiledExpr() : in.compileExpr(textPart);
    CompiledExpr timeout = c.has("TIMEOUT") ? in.compileExpr(c.get("TIMEOUT")) : CompiledExpr();
    const bool noWait = c.has("NOWAIT"), noClear = c.has("NOCLEAR");
    // Everything is captured by value, since the command runs after this parser has returned. The
    // text and the timeout are evaluated afresh on each run.
    return simple([=](Interpreter& in) {
        WaitWindowRequest r;
        r.text = text.valid() ? textOf(in, text) : std::string("Press any key to continue...");
        r.noWait = noWait;
        r.noClear = noClear;
        // Without a TIMEOUT clause the request carries 0 seconds.
        r.timeoutSeconds = timeout.valid() ? numberOf(in, timeout) : 0;
        ui().waitWindow(r);
    });
}

CommandPtr parseKeyboard(Interpreter& in, std::string_view rest)
{
    // PLAIN is accepted but not read afterwards; only CLEAR changes what the command does.
    const Clauses c = parseClauses(rest, {"PLAIN", "CLEAR"});
    if (c.head.empty())
        throwSyntax("KEYBOARD needs a text");
    CompiledExpr e = in.compileExpr(c.head);
    const bool clear = c.has("CLEAR");
    return simple([e, clear](Interpreter& in) {
        // Evaluated before the typeahead is cleared, so an expression that raises an error leaves
        // the waiting keys alone.
        const std::string keys = textOf(in, e);
        if (clear)
            keyboard().clearTypeahead();
        keyboard().type(keys);
    });
}

CommandPtr parseClear(Interpreter&, std::string_view rest)
{
    const std::string what = firstUpper(rest);
    // An empty first word is not proof of a bare CLEAR, because firstUpper also gives nothing for
    // text that starts with a symbol. The second test lets only blank text through as the command
    // that does nothing.
    if (what.empty() && trimBlanks(rest).empty())
        return simple([](Interpreter&) {}); // the platform's screen: nothing here
    if (keywordMatches(what, "TYPEAHEAD"))
        return simple([](Interpreter&) { keyboard().clearTypeahead(); });
    if (keywordMatches(what, "EVENTS"))
        return notAvailable("CLEAR EVENTS (the event loop)");
    throwSyntax("CLEAR " + what + " is not known here");
}

CommandPtr parsePush(Interpreter&, std::string_view rest)
{
    size_t end = 0;
    const std::string what = firstUpper(rest, &end);
    const std::string tail = trimBlanks(rest.substr(end));
    if (what == "KEY") {
        // The tail is either blank or the word CLEAR once this check is past, so "not blank" is
        // enough to set the flag below.
        const std::string t = upperText(tail);
        if (!t.empty() && t != "CLEAR")
            throwSyntax("PUSH KEY [CLEAR]");
        const bool clear = !t.empty();
        return simple([clear](Interpreter&) { keyBindings().push(clear); });
    }
    if (what == "MENU") {
        const std::string menu = upperText(tail);
        if (menu.empty())
            throwSyntax("PUSH MENU name");
        return simple([menu](Interpreter&) { menus().pushMenu(menu); });
    }
    throwSyntax("PUSH KEY or PUSH MENU");
}

CommandPtr parsePop(Interpreter&, std::string_view rest)
{
    size_t end = 0;
    const std::string what = firstUpper(rest, &end);
    const std::string tail = upperText(trimBlanks(rest.substr(end)));
    if (what == "KEY") {
        if (!tail.empty() && tail != "ALL")
            throwSyntax("POP KEY [ALL]");
        const bool all = !tail.empty();
        return simple([all](Interpreter&) {
            // The pop comes first in the test, so it happens at least once. Without ALL the loop
            // then stops; with ALL it goes on until pop() returns false.
            while (keyBindings().pop() && all) {}
        });
    }
    if (what == "MENU") {
        if (tail.empty())
            throwSyntax("POP MENU name");
        return simple([tail](Interpreter&) { menus().popMenu(tail); });
    }
    throwSyntax("POP KEY or POP MENU");
}

CommandPtr parseDefine(Interpreter& in, std::string_view rest)
{
    size_t end = 0;
    const std::string what = firstUpper(rest, &end);
    const std::string_view tail = rest.substr(end);
    if (what == "PAD") {
        ItemClauses ic = itemClauses(in, tail, "DEFINE PAD");
        // The whole clause set is copied into the command, so a DEFINE inside a loop evaluates its
        // prompt and options again on each pass. The menu service takes the owner before the name,
        // the reverse of the command's order.
        return simple(
            [ic](Interpreter& in) { menus().definePad(ic.owner, ic.name, textOf(in, ic.prompt), optionsOf(in, ic)); });
    }
    if (what == "BAR") {
        ItemClauses ic = itemClauses(in, tail, "DEFINE BAR");
        // A bar is named by a numeric expression, which barNumber compiles and evaluates when the
        // command runs. An invalid number therefore shows up then and not while parsing.
        return simple([ic](Interpreter& in) {
            menus().defineBar(ic.owner, barNumber(in, ic.name), textOf(in, ic.prompt), optionsOf(in, ic));
        });
    }
    if (keywordMatches(what, "POPUP")) {
        // The clauses are listed so that the name can be told from them, but only the name is
        // used. PROMPT is listed in order to be refused below.
        const Clauses c =
            parseClauses(tail, {"SHORTCUT", "RELATIVE", "FROM", "MARGIN", "COLOR", "FONT", "TITLE", "IN", "PROMPT"});
        const std::string name = upperText(c.head);
        if (name.empty() || c.has("PROMPT"))
            throwSyntax("DEFINE POPUP name");
        return simple([name](Interpreter&) { menus().definePopup(name); });
    }
    if (what == "MENU") {
        // As with POPUP, the clauses only mark where the name ends; their contents have no effect.
        const Clauses c = parseClauses(tail, {"BAR", "IN", "COLOR", "FONT", "KEY", "MESSAGE", "NOMARGIN"});
        const std::string name = upperText(c.head);
        if (name.empty())
            throwSyntax("DEFINE MENU name");
        return simple([name](Interpreter&) { menus().defineMenu(name); });
    }
    // Known kinds that are not offered here are answered as not available, which keeps them apart
    // from a misspelt word, a syntax error.
    if (keywordMatches(what, "WINDOW") || keywordMatches(what, "CLASS") || keywordMatches(what, "BOX"))
        return notAvailable("DEFINE " + what);
    throwSyntax("DEFINE PAD, BAR, POPUP or MENU");
}

CommandPtr parseOnInterface(Interpreter&, const std::string& what, std::string_view text)
{
    if (what == "KEY") {
        size_t end = 0;
        const std::string next = firstUpper(text, &end);
        // ON KEY with nothing after it drops the key bindings altogether. It is tested before
        // LABEL, since blank text has no first word and would otherwise be taken for the key-code
        // form.
        if (trimBlanks(text).empty())
            return simple([](Interpreter&) { keyBindings().clear(); });
        if (next != "LABEL")
            return notAvailable("ON KEY = (key codes)");
        std::string label, command;
        std::tie(label, command) = token(text.substr(end));
        if (label.empty())
            throwSyntax("ON KEY LABEL key [command]");
        return simple([label, command](Interpreter&) {
            // The label alone removes its binding: "F5" unbinds the key, and "F5 DO x" binds it to
            // the text "DO x". That text is not compiled here; it goes through the command runner
            // when the key is pressed.
            if (command.empty())
                keyBindings().unbind(label);
            else
                keyBindings().bind(label, UiAction(command));
        });
    }
    if (what == "PAD") {
        const Clauses c = parseClauses(text, {"OF", "ACTIVATE"});
        size_t end = 0;
        const std::string act = c.get("ACTIVATE");
        // The last test also sets `end` to just past the word POPUP. The popup's name is cut from
        // there, so this check has to stay ahead of the substr below.
        if (c.head.empty() || c.get("OF").empty() || !keywordMatches(firstUpper(act, &end), "POPUP"))
            throwSyntax("ON PAD pad OF menu ACTIVATE POPUP popup");
        const std::string pad = upperText(c.head), menu = upperText(c.get("OF"));
        const std::string popup = upperText(trimBlanks(std::string_view(act).substr(end)));
        return simple([pad, menu, popup](Interpreter&) { menus().onPad(menu, pad, popup); });
    }
    if (keywordMatches(what, "SELECTION")) {
        size_t end = 0;
        const std::string kind = firstUpper(text, &end);
        const std::string_view tail = text.substr(end);
        if (kind == "PAD" || kind == "BAR") {
            // ON SELECTION PAD pad OF menu command: the command is the rest
            // after the owner's name.
            const Clauses c = parseClauses(tail, {"OF"});
            // The OF clause holds both the owner and the command. In "edit OF main DO x" it is
            // "main DO x", which token() splits into "main" and "DO x".
            std::string owner, command;
            std::tie(owner, command) = token(c.get("OF"));
            const std::string name = upperText(c.head);
            if (name.empty() || owner.empty())
                throwSyntax("ON SELECTION " + kind + " name OF name command");
            // The names are upper-cased but the command is not, because it may hold quoted text
            // whose case matters.
            owner = upperText(owner);
            if (kind == "PAD")
                return simple(
                    [name, owner, command](Interpreter&) { menus().onSelectionPad(owner, name, UiAction(command)); });
            // Only a bar needs the interpreter at run time, to work out its number; a pad goes by
            // its name.
            return simple([name, owner, command](Interpreter& in) {
                menus().onSelectionBar(owner, barNumber(in, name), UiAction(command));
            });
        }
        if (keywordMatches(kind, "POPUP")) {
            std::string popup, command;
            // A popup has no owner, so the first token is its name and the rest is the command for
            // the popup as a whole.
            std::tie(popup, command) = token(tail);
            if (popup.empty())
                throwSyntax("ON SELECTION POPUP popup command");
            popup = upperText(popup);
            return simple([popup, command](Interpreter&) { menus().onSelectionPopup(popup, UiAction(command)); });
        }
        throwSyntax("ON SELECTION PAD, BAR or POPUP");
    }
    throwSyntax("ON " + what + " is not known here");
}

CommandPtr parseActivate(Interpreter&, std::string_view rest)
{
    size_t end = 0;
    const std::string what = firstUpper(rest, &end);
    if (keywordMatches(what, "POPUP")) {
        // The position and bar clauses are split off so that they do not end up in the name, but
        // they are not passed on to the menu service.
        const Clauses c = parseClauses(rest.substr(end), {"AT", "BAR", "PAD", "NOWAIT", "REST"});
        const std::string popup = upperText(c.head);
        if (popup.empty())
            throwSyntax("ACTIVATE POPUP name");
        return simple([popup](Interpreter&) { menus().activatePopup(popup); });
    }
    return notAvailable("ACTIVATE " + what);
}

CommandPtr parseDeactivate(Interpreter&, std::string_view rest)
{
    // Text after the word POPUP is not looked at: the service closes its popup menu without being
    // given a name.
    if (keywordMatches(firstUpper(rest), "POPUP"))
        return simple([](Interpreter&) { ui().closePopupMenu(); });
    return notAvailable("DEACTIVATE " + firstUpper(rest));
}

CommandPtr parseRead(Interpreter&, std::string_view rest)
{
    if (keywordMatches(firstUpper(rest), "EVENTS"))
        return notAvailable("READ EVENTS (the event loop)");
    throwSyntax("READ EVENTS");
}

CommandPtr parseReleaseMenu(Interpreter& in, const std::string& what, std::string_view rest)
{
    if (what == "PAD") {
        std::string pad, menu;
        std::tie(pad, menu) = nameOf(rest, "RELEASE PAD");
        // The text reads pad OF menu, while the service wants the menu first.
        return simple([pad, menu](Interpreter&) { menus().releasePad(menu, pad); });
    }
    if (what == "BAR") {
        std::string bar, popup;
        std::tie(bar, popup) = nameOf(rest, "RELEASE BAR");
        // Compiled once while parsing, so a malformed number expression is reported before the
        // command runs. Its value is still worked out on each run, under the same limits as in
        // barNumber: 1 to 1,000,000, with NaN refused.
        CompiledExpr n = in.compileExpr(bar);
        return simple([n, popup](Interpreter& in) {
            const double d = numberOf(in, n);
            if (!(d >= 1 && d <= 1e6))
                throwInvalidArgument();
            menus().releaseBar(popup, static_cast<int>(d));
        });
    }
    const Clauses c = parseClauses(rest, {"EXTENDED"});
    std::vector<std::string> names;
    // Several names may be given, separated by commas: "a, b" releases A and then B. The EXTENDED
    // clause is accepted without effect.
    for (const std::string& n : splitArguments(c.head))
        names.push_back(upperText(n));
    if (names.empty())
        return notAvailable("RELEASE " + what + " without names");
    // Any other word that reaches this point is handled as a menu, so the caller must pass only
    // words that belong to this command.
    const bool popups = what == "POPUPS" || what == "POPUP";
    return simple([names, popups](Interpreter&) {
        for (const std::string& n : names)
            popups ? menus().releasePopup(n) : menus().releaseMenu(n);
    });
}

// Returns a null pointer for an option it does not handle, which differs from the commands that do
// nothing, given for settings it recognises but has no use for. The caller has to check for null
// before running the result.
CommandPtr parseSetInterface(Interpreter& in, const std::string& option, std::string_view rest)
{
    if (keywordMatches(option, "MESSAGE")) {
        const std::string t = trimBlanks(rest);
        size_t end = 0;
        if (firstUpper(t, &end) != "TO")
            return simple([](Interpreter&) {}); // SET MESSAGE ON/OFF, the window's place
        const std::string v = trimBlanks(std::string_view(t).substr(end));
        // SET MESSAGE TO with nothing after it leaves the expression invalid, and the command then
        // sets an empty status text.
        CompiledExpr e = v.empty() ? CompiledExpr() : in.compileExpr(v);
        return simple([e](Interpreter& in) { ui().setStatus(e.valid() ? textOf(in, e) : std::string()); });
    }
    if (keywordMatches(option, "SYSMENU")) {
        const std::string t = trimBlanks(rest);
        size_t end = 0;
        if (firstUpper(t, &end) == "TO") {
            const std::string v = upperText(trimBlanks(std::string_view(t).substr(end)));
            // Only the bare TO is carried out, and it clears the menu. A word after it, such as
            // DEFAULT, is answered as not available.
            if (!v.empty())
                return notAvailable("SET SYSMENU TO " + v);
            return simple([](Interpreter&) { menus().clearMenu(); });
        }
        return simple([](Interpreter&) {}); // ON, OFF, AUTOMATIC, SAVE, NOSAVE
    }
    if (option == "SKIP") {
        // SET SKIP OF PAD pad OF menu cond / SET SKIP OF BAR n OF popup cond
        const std::string t = trimBlanks(rest);
        size_t end = 0;
        if (firstUpper(t, &end) != "OF")
            throwSyntax("SET SKIP OF PAD|BAR");
        // Each offset counts from the start of its own view: `end` within t, `e2` within a. The
        // views point into the local t, so the commands below capture strings and not views.
        const std::string_view a = std::string_view(t).substr(end);
        size_t e2 = 0;
        const std::string kind = firstUpper(a, &e2);
        const Clauses c = parseClauses(a.substr(e2), {"OF"});
        std::string owner, cond;
        // "OF PAD edit OF main x > 0" gives the kind PAD, the name EDIT, the owner MAIN and the
        // condition "x > 0".
        std::tie(owner, cond) = token(c.get("OF"));
        const std::string name = upperText(c.head);
        owner = upperText(owner);
        if (name.empty() || owner.empty() || cond.empty() || (kind != "PAD" && kind != "BAR"))
            throwSyntax("SET SKIP OF PAD|BAR name OF name condition");
        // Compiled only to bring out syntax errors now. The result is dropped, and the menu
        // service gets the text, to be evaluated through the evaluator hook.
        in.compileExpr(cond);
        if (kind == "PAD")
            return simple([name, owner, cond](Interpreter&) { menus().skipPad(owner, name, UiCondition(cond)); });
        return simple(
            [name, owner, cond](Interpreter& in) { menus().skipBar(owner, barNumber(in, name), UiCondition(cond)); });
    }
    return nullptr;
}

} // namespace cmd::iface

namespace {

// Adapts the InterfaceCommands interface to the parser functions above. It has no data members, so
// one constant instance can serve more than one interpreter; the interpreter comes in with each
// call.
class UiCommands final : public InterfaceCommands {
public:
    CommandPtr parseVerb(Interpreter& in, std::string_view verb, std::string_view rest) const override
    {
        using namespace cmd::iface;
        using Parser = CommandPtr (*)(Interpreter&, std::string_view);
        // The comparison below is exact, so the verb must arrive upper-cased and in full. A new
        // verb needs a parser with this signature and an entry here; otherwise it is answered as
        // not available.
        static constexpr std::pair<std::string_view, Parser> kVerbs[] = {
            {"WAIT", parseWait},         {"KEYBOARD", parseKeyboard},
            {"CLEAR", parseClear},       {"PUSH", parsePush},
            {"POP", parsePop},           {"DEFINE", parseDefine},
            {"ACTIVATE", parseActivate}, {"DEACTIVATE", parseDeactivate},
            {"READ", parseRead},
        };
        for (const auto& [name, parse] : kVerbs)
            if (name == verb)
                return parse(in, rest);
        return cmd::notAvailable(std::string(verb));
    }
    CommandPtr parseOn(Interpreter& in, const std::string& what, std::string_view rest) const override
    {
        return cmd::iface::parseOnInterface(in, what, rest);
    }
    CommandPtr parseRelease(Interpreter& in, const std::string& what, std::string_view rest) const override
    {
        return cmd::iface::parseReleaseMenu(in, what, rest);
    }
    CommandPtr parseSet(Interpreter& in, const std::string& option, std::string_view rest) const override
    {
        return cmd::iface::parseSetInterface(in, option, rest);
    }
};

} // namespace

const InterfaceCommands& uiCommands()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // but do not own the object.
    static const UiCommands commands;
    return commands;
}

} // namespace kw::rt
