#pragma once
// Error numbers and messages of the language beyond the common ones in
// runtime/value/error.h, and the throw helpers the evaluator shares.
#include "runtime/value/error.h"

#include <string>
#include <string_view>

namespace kw::rt {

namespace err {
inline constexpr int NotAnArray = 232;
inline constexpr int DivisionByZero = 1307;
inline constexpr int PropertyNotFound = 1734;
inline constexpr int NotAnObject = 1924;
inline constexpr int UnknownMember = 1925;
inline constexpr int AmbiguousDate = 2033;
inline constexpr int InvalidDate = 2034;
} // namespace err

[[noreturn]] inline void throwVariableNotFound(std::string_view name)
{
    throw RuntimeError(err::VariableNotFound, "Variable '" + std::string(name) + "' is not found.");
}
[[noreturn]] inline void throwTypeMismatch()
{
    throw RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch.");
}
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
