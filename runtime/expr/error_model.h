#pragma once
// The error model of the interpreter. A run-time error carries message,
// number, routine, line, work area and source line (RuntimeError with its
// ErrorContext). One handler may be installed; it receives those six values
// and answers retry (run the failing statement again), continue (go on with
// the statement after it) or cancel (end the whole run). Without a handler
// the error goes on to the C++ caller.
#include "runtime/value/error.h"

#include <functional>
#include <string>

namespace kw::rt {

enum class ErrorAnswer { Retry, Continue, Cancel };

struct ErrorInfo {
    std::string message;
    int number = 0;
    std::string routine; // upper case
    int line = 0;
    int workArea = 0;
    std::string source; // "" when none is known (an error inside C++ code)
};

ErrorInfo errorInfoOf(const RuntimeError& e);

using ErrorHandler = std::function<ErrorAnswer(const ErrorInfo&)>;

// An error that the handler itself raised, or one that left the handler's
// reach: it travels up to the C++ caller without meeting the handler again,
// so an error inside the handler never loops.
class EscalatedError : public RuntimeError {
public:
    explicit EscalatedError(const RuntimeError& e) : RuntimeError(e.number(), e.what(), e.context()) {}
};

// CANCEL and QUIT (and a handler that answers cancel) end the whole run: not
// a run-time error, so nothing on the way handles it. One that the error
// handler brought about (its answer, or CANCEL or QUIT while it ran) says
// so: the error it was handling reached the top.
class RunEnded : public std::exception {
public:
    enum class Reason { Cancel, Quit };
    explicit RunEnded(Reason r, bool byErrorHandler = false) : reason_(r), byErrorHandler_(byErrorHandler) {}
    Reason reason() const noexcept { return reason_; }
    bool byErrorHandler() const noexcept { return byErrorHandler_; }
    const char* what() const noexcept override
    {
        return reason_ == Reason::Quit ? "QUIT ended the program" : "CANCEL ended the program run";
    }

private:
    Reason reason_;
    bool byErrorHandler_;
};

// Fills in where the error happened, unless someone nearer already did.
void noteErrorPlace(RuntimeError& e, const std::string& routine, int line, int workArea, const std::string& source);

} // namespace kw::rt
