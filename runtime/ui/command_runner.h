#pragma once
// The doors from the interface services into the command interpreter: key
// bindings, menu pads and timers run command texts and test disabling
// conditions through these hooks, which the interpreter's owner sets once.
// C++ code binds callables directly and needs neither.
#include <exception>
#include <functional>
#include <string>

namespace kw::rt {

class Interpreter;

using CommandRunner = std::function<void(const std::string& commandText)>;
using ExpressionEvaluator = std::function<bool(const std::string& expression)>;
using UiErrorHandler = std::function<void(std::exception_ptr)>;

void setCommandRunner(CommandRunner runner);
void setExpressionEvaluator(ExpressionEvaluator evaluator);
// Makes the interpreter the one the interface services run command texts
// and conditions with (key bindings, menus, timers). Its owner takes it out
// again (both setters with nothing) before the interpreter goes.
void installAsCommandRunner(Interpreter& in);

// Throw the "not available" error while no interpreter is installed.
void runCommandText(const std::string& commandText);
bool evaluateCondition(const std::string& expression);

// Errors thrown by actions started from the event loop (a key, a menu
// choice, a timer tick) cannot travel through Qt; they go here instead.
// Without a handler they are written to the error stream.
void setUiErrorHandler(UiErrorHandler handler);
void reportUiError(std::exception_ptr error);
// Runs `fn` from an event handler; what it throws goes to reportUiError.
template <typename F>
void reportingUiErrors(F&& fn)
{
    try {
        fn();
    } catch (...) {
        reportUiError(std::current_exception());
    }
}

// Something to run: a command text or a C++ callable (the callable wins).
struct UiAction {
    std::string command;
    std::function<void()> callable;

    UiAction() = default;
    UiAction(std::string commandText) : command(std::move(commandText)) {}
    UiAction(const char* commandText) : command(commandText) {}
    UiAction(std::function<void()> fn) : callable(std::move(fn)) {}

    bool empty() const { return !callable && command.empty(); }
    void run() const;
};

// A disabling condition: an expression text or a C++ predicate. An empty
// condition never disables.
struct UiCondition {
    std::string expression;
    std::function<bool()> predicate;

    UiCondition() = default;
    UiCondition(std::string expr) : expression(std::move(expr)) {}
    UiCondition(const char* expr) : expression(expr) {}
    UiCondition(std::function<bool()> fn) : predicate(std::move(fn)) {}

    bool empty() const { return !predicate && expression.empty(); }
    bool holds() const;
};

} // namespace kw::rt
