#pragma once
// What the command parsers share: commands built from lambdas, name
// arguments (a plain name, a quoted one or a (name expression)), and the
// parsers of each command group.
#include "runtime/lang/command_text.h"
#include "runtime/lang/interpreter.h"
#include "runtime/value/error_helpers.h"

#include <functional>
#include <string>
#include <string_view>

namespace kw::rt::cmd {

using RunFn = std::function<Flow(Interpreter&)>;

class FnCommand final : public Command {
public:
    explicit FnCommand(RunFn fn) : fn_(std::move(fn)) {}
    Flow run(Interpreter& in) const override { return fn_(in); }

private:
    RunFn fn_;
};

inline CommandPtr command(RunFn fn) { return std::make_unique<FnCommand>(std::move(fn)); }
// A command that does its work and ends normally.
template <typename F>
CommandPtr simple(F f)
{
    return command([f = std::move(f)](Interpreter& in) {
        f(in);
        return Flow::Normal;
    });
}
// A command whose callee is not part of the system yet.
CommandPtr notAvailable(std::string what);

// A name as commands take it: `name`, `"name"` / `'name'`, or `(expr)`.
struct NameArg {
    std::string literal;
    CompiledExpr expr;
    bool empty() const { return literal.empty() && !expr.valid(); }
    std::string value(Interpreter& in) const;
};
NameArg nameArg(Interpreter& in, std::string_view text);

// Evaluates to text, or a data type mismatch (9).
std::string textOf(Interpreter& in, const CompiledExpr& e);
double numberOf(Interpreter& in, const CompiledExpr& e);
// ON / OFF of a SET switch; a syntax error for anything else.
bool onOff(std::string_view text);

// Parsers of the command groups. `rest` is the text after the verb.
using Parser = CommandPtr (*)(Interpreter& in, std::string_view rest);

CommandPtr parseDo(Interpreter& in, std::string_view rest);
CommandPtr parseReturn(Interpreter& in, std::string_view rest);
CommandPtr parseStore(Interpreter& in, std::string_view rest);
CommandPtr parsePublic(Interpreter& in, std::string_view rest);
CommandPtr parsePrivate(Interpreter& in, std::string_view rest);
CommandPtr parseLocal(Interpreter& in, std::string_view rest);
CommandPtr parseParameters(Interpreter& in, std::string_view rest);
CommandPtr parseLParameters(Interpreter& in, std::string_view rest);
CommandPtr parseDimension(Interpreter& in, std::string_view rest);
CommandPtr parseRelease(Interpreter& in, std::string_view rest);
// `?` and `??`: `text` is the whole line.
CommandPtr parsePrint(Interpreter& in, std::string_view text);
CommandPtr parseOn(Interpreter& in, std::string_view rest);
CommandPtr parseSet(Interpreter& in, std::string_view rest);

CommandPtr parseErase(Interpreter& in, std::string_view rest);
CommandPtr parseCopy(Interpreter& in, std::string_view rest);
CommandPtr parseRename(Interpreter& in, std::string_view rest);
CommandPtr parseMd(Interpreter& in, std::string_view rest);
CommandPtr parseSave(Interpreter& in, std::string_view rest);
CommandPtr parseRestore(Interpreter& in, std::string_view rest);
CommandPtr parseDelete(Interpreter& in, std::string_view rest);

CommandPtr parseWait(Interpreter& in, std::string_view rest);
CommandPtr parseKeyboard(Interpreter& in, std::string_view rest);
CommandPtr parseClear(Interpreter& in, std::string_view rest);
CommandPtr parsePush(Interpreter& in, std::string_view rest);
CommandPtr parsePop(Interpreter& in, std::string_view rest);
CommandPtr parseDefine(Interpreter& in, std::string_view rest);
CommandPtr parseActivate(Interpreter& in, std::string_view rest);
CommandPtr parseDeactivate(Interpreter& in, std::string_view rest);
CommandPtr parseReportForm(Interpreter& in, std::string_view rest);
CommandPtr parseLabelForm(Interpreter& in, std::string_view rest);
CommandPtr parseRead(Interpreter& in, std::string_view rest);
// Parts of other commands that belong to the interface group.
CommandPtr parseOnInterface(Interpreter& in, const std::string& what, std::string_view rest);
CommandPtr parseReleaseMenu(Interpreter& in, const std::string& what, std::string_view rest);
CommandPtr parseSetInterface(Interpreter& in, const std::string& option, std::string_view rest);

// The data commands (work areas).
CommandPtr parseDataCommand(Interpreter& in, const std::string& verb, std::string_view rest);
CommandPtr parseQuery(Interpreter& in, std::string_view rest);
CommandPtr parseSetData(Interpreter& in, const std::string& option, std::string_view rest);

} // namespace kw::rt::cmd
