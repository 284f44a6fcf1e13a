// `? expr, expr ...` and `?? expr, ...`: the values in their display form,
// one blank apart, written to the interpreter's output.
#include "runtime/expr/fn_convert.h"
#include "runtime/lang/command_support.h"

namespace kw::rt::cmd {

namespace {

std::string shown(const Value& v, const LangSettings& s)
{
    if (v.isObject())
        return "(Object)";
    if (v.isArray()) // an array named alone shows its first element
        return v.arrayRef()->size() > 0 ? shown(v.arrayRef()->element(1), s) : std::string();
    return valueText(v, s);
}

} // namespace

CommandPtr parsePrint(Interpreter& in, std::string_view text)
{
    const bool sameLine = text.size() > 1 && text[1] == '?';
    std::vector<CompiledExpr> values;
    for (const std::string& e : splitArguments(text.substr(sameLine ? 2 : 1))) {
        if (e.empty())
            throwSyntax("an expression is missing between commas");
        values.push_back(in.compileExpr(e));
    }
    return simple([values = std::move(values), sameLine](Interpreter& in) {
        if (!in.output())
            throwNotAvailable(sameLine ? "?? (output to the screen)" : "? (output to the screen)");
        std::string line;
        for (const CompiledExpr& e : values) {
            if (&e != &values.front())
                line += ' ';
            line += shown(in.eval(e), in.settings());
        }
        in.output()(!sameLine, line);
    });
}

} // namespace kw::rt::cmd
