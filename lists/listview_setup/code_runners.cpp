/*
 * Runs code held as text through the program's one interpreter, either line by line or as a
 * program with arguments; text that is blank after trimming runs nothing.
 */
#include "lists/listview_setup/code_runners.h"

#include "core/startup/startup_runtime.h"
#include "lists/listview_setup/definition_text.h"
#include "runtime/value/error.h"

namespace kw::lists {

void singlelinecommands(std::string_view text)
{
    const std::string code = trimmed(text);
    if (code.empty())
        return;
    core::programRuntime().interpreter.runLines(code);
}

void multilinecommands(std::string_view text, std::vector<rt::Value>& args)
{
    // Checked before the blank test, so too many arguments raise the error even when there is no
    // code to run.
    if (args.size() > static_cast<size_t>(rt::Interpreter::kMaxProgramArgs))
        throw rt::RuntimeError(rt::err::InvalidArgument, "A program text takes at most ten arguments");
    if (trimmed(text).empty())
        return;
    core::programRuntime().interpreter.runProgram(text, args);
}

} // namespace kw::lists
