#pragma once
// The command interpreter: runs command texts line by line and whole
// program texts in memory, with the platform's control flow, value scoping,
// calls by name and its error model (error_model.h).
//
// Interpreted routines and the C++ routines of the registry share one call
// stack (PROGRAM(n), LINENO()). Every statement is the unit of the error
// handler's answers: retry runs it again, continue goes on after it.
#include "runtime/expr/call_stack.h"
#include "runtime/expr/error_model.h"
#include "runtime/expr/evaluator.h"
#include "runtime/expr/registry.h"
#include "runtime/lang/statement.h"
#include "runtime/store/memory_file.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class WorkAreas;

class Interpreter : public ProcedureResolver {
public:
    // The interpreter asks the registry for names it does not know itself;
    // the evaluator it owns asks the interpreter. Settings: the switches SET
    // changes; the program's own when none are given, which is what the
    // work areas read too (SET DELETED), so give none outside tests.
    Interpreter(Globals& globals, ProcedureRegistry& registry, DataContext* data = nullptr,
                LangSettings* settings = nullptr);
    ~Interpreter() override;
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    Evaluator& evaluator() noexcept { return ev_; }
    Globals& globals() noexcept { return globals_; }
    ProcedureRegistry& registry() noexcept { return registry_; }
    CallStack& callStack() noexcept { return stack_; }
    LangSettings& settings() noexcept { return settings_; }
    DataContext* data() const noexcept { return ev_.data(); }
    // The work areas the data commands run on (and the evaluator reads);
    // without them every data command is "not available".
    void setWorkAreas(WorkAreas* areas);
    WorkAreas* workAreas() const noexcept { return areas_; }

    // --- the line runner. Each line (ended by CR LF; a lone CR or LF does
    // not end one) is trimmed and run as one command in the caller's
    // context; empty lines and comment lines are skipped. In value mode the
    // first non-empty line is evaluated and its value returned, later lines
    // ignored. Command mode and an empty text answer true.
    Value runLines(std::string_view text, bool valueMode = false);
    // The same with values bound by name for the code to read (m.name), in
    // a frame of their own: the safe way to hand outside data to stored code.
    Value runLinesWith(std::string_view text, const NamedValues& bound, bool valueMode = false);

    // --- whole programs, run in memory. Up to ten arguments, passed by
    // reference: what the program leaves in its parameters is written back.
    // An empty text runs nothing. The routine name is a unique one unless
    // given.
    static constexpr int kMaxProgramArgs = 10;
    Value runProgram(std::string_view text, std::vector<Value>& args, std::string_view name = {});
    // Compiles a program (syntax errors are 10, with the line).
    std::shared_ptr<const Program> compile(std::string_view text, std::string_view name);
    // A compiled program as a routine the registry holds under a name (the
    // registry gives it its frame and its entry on the call stack).
    ProcedureFn programRoutine(std::shared_ptr<const Program> program);

    // --- the error model.
    // A C++ handler; replaces any ON ERROR command.
    void setErrorHandler(ErrorHandler handler);
    // ON ERROR command text; an empty text removes the handler.
    void setErrorCommand(std::string commandText);
    const std::string& errorCommand() const noexcept { return errorCommand_; }
    bool hasErrorHandler() const noexcept { return handler_ || !errorCommand_.empty(); }
    // The C++ handler, empty when there is none (or an ON ERROR text is set).
    const ErrorHandler& errorHandler() const noexcept { return handler_; }
    // For handlers reached through ON ERROR that are C++ routines: the
    // failing statement runs again (as RETRY does in interpreted code).
    void requestRetry() noexcept { retryRequested_ = true; }
    bool handlingError() const noexcept { return handling_; }
    // For C++ code that runs its steps itself: hands an error one step
    // raised to the handler and answers what it said (retry: run the step
    // again), or nothing when no handler is installed (the caller goes on
    // with the error). Cancel throws RunEnded; an error while the handler
    // runs is an EscalatedError.
    std::optional<ErrorAnswer> offerError(RuntimeError& e);
    // The last error handed to the handler (ERROR(), MESSAGE()).
    const ErrorInfo& lastError() const noexcept { return lastError_; }

    // --- `?` and `??`: where their text goes. `?` starts a new line, `??`
    // goes on in the line. The program has no console: without an output
    // both are "not available".
    using Output = std::function<void(bool newLine, const std::string& text)>;
    void setOutput(Output output) { output_ = std::move(output); }
    const Output& output() const noexcept { return output_; }

    // --- ON SHUTDOWN.
    void setShutdownCommand(std::string commandText) { shutdownCommand_ = std::move(commandText); }
    const std::string& shutdownCommand() const noexcept { return shutdownCommand_; }
    // Runs the ON SHUTDOWN command; false when none is set.
    bool runShutdownCommand();

    // --- names the evaluator does not know: the interpreter's own functions
    // (PROGRAM, LINENO, ERROR, MESSAGE), the procedures of the programs
    // running, then the registry.
    const ProcedureFn* findProcedure(std::string_view upperName) const override;

    // --- used by the commands.
    Flow execBlock(const Block& block);
    // DO name [IN library] WITH args: plain variables passed by reference.
    Value callByName(const std::string& name, const std::string& library, std::vector<Value>& args,
                     const std::vector<std::string>& refNames);
    // The routine's RETURN value.
    void setReturnValue(Value v);
    // PARAMETERS / LPARAMETERS of the running routine.
    void bindParameters(const std::vector<std::string>& names, bool local);
    // RETRY: inside the handler, the failing statement runs again.
    void retry() noexcept;
    // Parses one command line (no block statement) into a command.
    CommandPtr parseCommand(std::string_view line);
    // A command that a higher layer brings (the interface's BROWSE): its
    // verb is looked for before the interpreter's own, with the platform's
    // four-letter abbreviations. `rest` is the text after the verb.
    using CommandParser = std::function<CommandPtr(Interpreter&, std::string_view rest)>;
    void addCommand(std::string_view verb, CommandParser parser);
    // A fresh name for a WITH holder.
    std::string withHolderName();
    CompiledExpr compileExpr(std::string_view text) { return ev_.compile(text); }
    Value eval(const CompiledExpr& e) { return ev_.evaluate(e); }

private:
    struct Activation {
        const Program* program = nullptr;
        ProcedureCall* call = nullptr;   // the arguments, when called with some
        std::vector<std::string> params; // names bound to them, in order
        Value result = Value::logical(true);
    };
    class ActivationGuard;

    Flow execStatement(const Statement& s);
    Flow execInner(const Statement& s);
    // Hands an error to the handler; returns its answer, or rethrows (no
    // handler, or the error is the handler's own).
    ErrorAnswer handleError(RuntimeError& e, int line, const std::string& source);
    ErrorAnswer dispatchError(RuntimeError& e);
    Value runRoutine(const Program& program, const Block& body, const std::string& routine,
                     const std::vector<std::string>& declaredParams, ProcedureCall& call, bool ownScope = true);
    Value runLinesHere(std::string_view text, bool valueMode);
    int selectedArea() const;

    Globals& globals_;
    ProcedureRegistry& registry_;
    WorkAreas* areas_ = nullptr;
    LangSettings& settings_;
    Evaluator ev_;
    CallStack stack_;
    std::vector<Activation> activations_;

    ErrorHandler handler_;
    std::string errorCommand_;
    std::string shutdownCommand_;
    Output output_;
    bool handling_ = false;
    bool retryRequested_ = false;
    int errorDepth_ = -1; // call depth at which the ON ERROR text runs
    ErrorInfo lastError_;
    int withCounter_ = 0;

    std::map<std::string, ProcedureFn> own_;     // PROGRAM, LINENO, ERROR, MESSAGE
    std::map<std::string, CommandParser> added_; // upper-case verbs
};

// A literal of the language that evaluates to exactly this value (texts,
// numbers, dates, date-times, logicals, null): for callers that must put a
// value into code they build. Any text is safe, whatever quotes it holds.
std::string literalOf(const Value& v);
std::string quoteText(std::string_view text);

} // namespace kw::rt
