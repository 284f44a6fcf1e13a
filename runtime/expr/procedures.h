#pragma once
// Calls from expressions into procedures and functions kept by name (the
// procedure registry), and extra function tables for the evaluator.
#include "runtime/expr/builtins.h"
#include "runtime/value/value.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kw::rt {

class Evaluator;

// One call of a procedure. Arguments passed by reference (@name, or a plain
// variable under SET UDFPARMS TO REFERENCE) are written back to their
// variables when the callee returns; a callee assigns them through arg().
// A callee that runs stored code pushes its own frame with passed() as the
// parameter count, so PCOUNT() inside it answers.
class ProcedureCall {
public:
    ProcedureCall(Evaluator& ev, std::vector<Value> args, std::vector<bool> byRef)
        : ev_(ev), args_(std::move(args)), byRef_(std::move(byRef))
    {
    }

    // How many arguments the caller passed (PCOUNT of the callee).
    int passed() const noexcept { return static_cast<int>(args_.size()); }
    // An argument left out arrives as false.
    const Value& arg(size_t i) const { return i < args_.size() ? args_[i] : missing_; }
    Value& arg(size_t i); // grows the list with false values
    bool byReference(size_t i) const { return i < byRef_.size() && byRef_[i]; }
    Evaluator& evaluator() const noexcept { return ev_; }
    std::vector<Value>& args() noexcept { return args_; }

private:
    Evaluator& ev_;
    std::vector<Value> args_;
    std::vector<bool> byRef_;
    Value missing_;
};

using ProcedureFn = std::function<Value(ProcedureCall&)>;

// Asked for a function name the evaluator and the built-ins do not know.
class ProcedureResolver {
public:
    virtual ~ProcedureResolver() = default;
    // The callable registered under the upper-case name, or nullptr.
    virtual const ProcedureFn* findProcedure(std::string_view upperName) const = 0;
};

// A further table of pure functions, asked before the built-in table.
class FunctionResolver {
public:
    virtual ~FunctionResolver() = default;
    virtual const BuiltinInfo* findFunction(std::string_view upperName) const = 0;
};

} // namespace kw::rt
