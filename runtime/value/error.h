#pragma once
// Run-time errors carry the platform's error numbers so that the global
// handler can tell them apart and repair the known ones.
#include "runtime/value/error_numbers.h"

#include <stdexcept>
#include <string>

namespace kw::rt {

// Where an error happened; filled in by whoever knows (the interpreter knows
// the routine and line, the work areas know the area).
struct ErrorContext {
    std::string routine;
    int line = 0;
    int workArea = 0;
    std::string source;
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
    RuntimeError(int number, const std::string& message, ErrorContext ctx)
        : std::runtime_error(message), number_(number), ctx_(std::move(ctx))
    {
    }

    int number() const noexcept { return number_; }
    const ErrorContext& context() const noexcept { return ctx_; }
    ErrorContext& context() noexcept { return ctx_; }

private:
    int number_;
    ErrorContext ctx_;
};

// The one "not available" error for calls into parts of the system that are
// not there, so callers and tests can recognise it.
[[noreturn]] inline void throwNotAvailable(const std::string& what)
{
    throw RuntimeError(err::NotAvailable, what + " is not available");
}

} // namespace kw::rt
