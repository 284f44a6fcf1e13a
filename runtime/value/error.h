#pragma once
// Run-time errors carry the platform's error numbers so that the global
// handler can tell them apart and repair the known ones.
#include <stdexcept>
#include <string>

namespace kw::rt {

namespace err {
inline constexpr int FileNotFound = 1;
inline constexpr int RecordOutOfRange = 5;
inline constexpr int DataTypeMismatch = 9;
inline constexpr int Syntax = 10;
inline constexpr int InvalidArgument = 11;
inline constexpr int VariableNotFound = 12;
inline constexpr int AliasNotFound = 13;
inline constexpr int NotATable = 15;
inline constexpr int UnrecognizedCommand = 16;
inline constexpr int InvalidSubscript = 31;
inline constexpr int MemoFileInvalid = 41;
inline constexpr int FieldNotFound = 47;
inline constexpr int NoTableOpen = 52;
inline constexpr int IndexMismatch = 114;
inline constexpr int PrinterNotReady = 125;
inline constexpr int FileInUse = 108;        // held by another program
inline constexpr int ExclusiveRequired = 110;
inline constexpr int ReadOnly = 111;
inline constexpr int NullNotAllowed = 1581;
inline constexpr int FileAccessDenied = 1705;
inline constexpr int IoFailure = 1002;
inline constexpr int ReadError = 1104;
inline constexpr int NotAvailable = 1999;    // feature or subsystem not present
inline constexpr int TagNotFound = 1683;
inline constexpr int StructuralIndexMissing = 1707;
} // namespace err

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
    RuntimeError(int number, const std::string& message)
        : std::runtime_error(message), number_(number) {}
    RuntimeError(int number, const std::string& message, ErrorContext ctx)
        : std::runtime_error(message), number_(number), ctx_(std::move(ctx)) {}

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
