/*
 * Routes command texts, conditions and errors from the interface services through three
 * replaceable hooks held by the current Runtime. UiAction and UiCondition try their C++ callable
 * first and otherwise hand their text to the runner or evaluator hook. Those two hooks must be set
 * before a text is run or tested, while a missing error handler only sends the error to the error
 * stream.
 */
#include "runtime/ui/command_runner.h"

#include "runtime/lang/interpreter.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

#include <iostream>

namespace kw::rt {

namespace {
CommandRunner& runnerSlot() { return Runtime::current().hooks().runner; }
ExpressionEvaluator& evaluatorSlot() { return Runtime::current().hooks().evaluator; }
UiErrorHandler& errorSlot() { return Runtime::current().hooks().errorHandler; }
} // namespace

void setCommandRunner(CommandRunner runner) { runnerSlot() = std::move(runner); }
void setExpressionEvaluator(ExpressionEvaluator evaluator) { evaluatorSlot() = std::move(evaluator); }
void setUiErrorHandler(UiErrorHandler handler) { errorSlot() = std::move(handler); }

void installAsCommandRunner(Interpreter& in)
{
    setCommandRunner([&in](const std::string& t) { in.runLines(t); });
    setExpressionEvaluator([&in](const std::string& e) {
        const Value v = in.evaluator().evaluate(std::string_view(e));
        // Null counts as false, and is tested first so that logical() is asked only of a value
        // that is not null.
        if (v.isNull())
            return false;
        return v.logical();
    });
}

void runCommandText(const std::string& commandText)
{
    const CommandRunner runner = runnerSlot(); // a copy: the command may replace it
    if (!runner)
        throwNotAvailable("command interpreter");
    runner(commandText);
}

bool evaluateCondition(const std::string& expression)
{
    const ExpressionEvaluator evaluator = evaluatorSlot();
    if (!evaluator)
        throwNotAvailable("expression evaluator");
    return evaluator(expression);
}

void reportUiError(std::exception_ptr error)
{
    if (const UiErrorHandler handler = errorSlot()) {
        handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "kwanta: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "kwanta: unknown error\n";
    }
}

void UiAction::run() const
{
    // With neither a callable nor a text, this quietly does nothing.
    if (callable)
        callable();
    else if (!command.empty())
        runCommandText(command);
}

bool UiCondition::holds() const
{
    if (predicate)
        return predicate();
    // Blank text is false before the evaluator is looked up, so it needs no interpreter.
    if (expression.find_first_not_of(' ') == std::string::npos)
        return false;
    return evaluateCondition(expression);
}

} // namespace kw::rt
