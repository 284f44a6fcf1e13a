/*
 * Builds the message for each common error and throws it as a RuntimeError with the matching
 * number; none of these helpers returns, so a caller needs no value or branch after the call.
 */
#pragma once
// The throw helpers for the errors every layer raises with the same message
// (the numbers are in error_numbers.h).
#include "runtime/value/error.h"

#include <string>
#include <string_view>

namespace kw::rt {

// The name is copied into the message, so the view need not outlive the throw.
[[noreturn]] inline void throwVariableNotFound(std::string_view name)
{
    throw RuntimeError(err::VariableNotFound, "Variable '" + std::string(name) + "' is not found.");
}
[[noreturn]] inline void throwTypeMismatch()
{
    throw RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch.");
}
// Without a detail the message ends in a full stop; with one, the detail follows a colon as given.
[[noreturn]] inline void throwSyntax(const std::string& detail = {})
{
    throw RuntimeError(err::Syntax, detail.empty() ? std::string("Syntax error.") : "Syntax error: " + detail);
}
[[noreturn]] inline void throwInvalidArgument()
{
    throw RuntimeError(err::InvalidArgument, "Function argument value, type, or count is invalid.");
}
[[noreturn]] inline void throwInvalidSubscript()
{
    throw RuntimeError(err::InvalidSubscript, "Invalid subscript reference.");
}
[[noreturn]] inline void throwNotAnArray(std::string_view name)
{
    throw RuntimeError(err::NotAnArray, "'" + std::string(name) + "' is not an array.");
}
[[noreturn]] inline void throwAliasNotFound(std::string_view alias)
{
    throw RuntimeError(err::AliasNotFound, "Alias '" + std::string(alias) + "' is not found.");
}

} // namespace kw::rt
