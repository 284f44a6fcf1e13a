/*
 * Runs a function with the interpreter's error handler switched off and turns a run-time error
 * into a false answer. The handler is held by a scoped object, and failures go through report,
 * which logs them and shows a box. Failures already reported are remembered in a service of the
 * current runtime, so a text that fails at every refresh is reported once until the memory is
 * cleared.
 */
#include "mainwindow/runners/stored_text_guard.h"

#include "core/errors/error_log.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/error_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <set>

namespace kw::mainwindow {

namespace {

constexpr int kExclamationBox = 48;

struct GuardMemory {
    std::set<std::string> reported;
};

GuardMemory& memory() { return rt::Runtime::current().service<GuardMemory>(); }

// The program's handler is off while a stored text runs and back however
// the run ends.
class HandlerHold {
public:
    HandlerHold()
    {
        // With no runtime there is no handler to hold; held_ stays false and the destructor does
        // nothing.
        if (!core::hasProgramRuntime())
            return;
        rt::Interpreter& in = core::programRuntime().interpreter;
        handler_ = in.errorHandler();
        command_ = in.errorCommand();
        held_ = in.hasErrorHandler();
        if (held_)
            in.setErrorCommand({});
    }
    ~HandlerHold()
    {
        if (!held_ || !core::hasProgramRuntime())
            return;
        rt::Interpreter& in = core::programRuntime().interpreter;
        // A handler can be a callback or a command text, and it is put back in the form it had.
        if (handler_)
            in.setErrorHandler(handler_);
        else
            in.setErrorCommand(command_);
    }
    // A copy would restore the handler a second time, possibly while the original run still needs
    // it off.
    HandlerHold(const HandlerHold&) = delete;
    HandlerHold& operator=(const HandlerHold&) = delete;

private:
    rt::ErrorHandler handler_;
    std::string command_;
    bool held_ = false;
};

std::string firstLine(std::string_view text)
{
    const size_t end = text.find_first_of("\r\n");
    return std::string(text.substr(0, end));
}

void report(std::string_view what, std::string_view text, const rt::RuntimeError& e)
{
    // The separator keeps the parts distinct: without it "ab" with "c" and "a" with "bc" would
    // give the same key.
    const std::string key = std::string(what) + '\x1f' + std::string(text) + '\x1f' + e.what();
    // Recorded before logging, so a repeat adds neither a log row nor a box.
    if (!memory().reported.insert(key).second)
        return;
    try {
        core::ErrorLogRow row;
        row.message = e.what();
        row.number = e.number();
        row.routine = e.context().routine.empty() ? std::string(what) : e.context().routine;
        row.line = e.context().line;
        row.workArea = e.context().workArea;
        row.source = firstLine(text);
        core::appendErrorLog(row);
    } catch (const rt::RuntimeError&) {
        // The box below still tells the user; a log that cannot be written
        // must not stop the main window either.
    }
    if (rt::hasUi())
        rt::ui().messageBox(std::string(what) + " could not run: " + e.what() + "\r\n\r\n" + firstLine(text),
                            kExclamationBox, "Kwanta");
}

} // namespace

bool runGuarded(std::string_view what, std::string_view text, const std::function<void()>& fn, std::string* message)
{
    try {
        // Declared inside the try block, so it is destroyed before the catch body runs and the
        // handler is back by the time the failure is reported. Exceptions of other types restore
        // it on their way out too.
        HandlerHold hold;
        fn();
        return true;
    } catch (const rt::RuntimeError& e) {
        // Filled before report, so the caller gets the message even when the failure was reported
        // earlier.
        if (message)
            *message = e.what();
        report(what, text, e);
        return false;
    }
}

void forgetGuardedFailures() { memory().reported.clear(); }

} // namespace kw::mainwindow
