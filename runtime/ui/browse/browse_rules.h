#pragma once
// Runs a browse grid's rules through the interpreter.
#include "runtime/lang/interpreter.h"
#include "runtime/ui/browse/browse_options.h"

#include <exception>
#include <string>

namespace kw::rt {

class WorkAreas;

// A rule compiled once (syntax errors surface when it is made).
class CompiledRule {
public:
    CompiledRule() = default;
    CompiledRule(const BrowseRule& rule, Interpreter& in);
    bool empty() const noexcept { return !fn_ && !expr_.valid(); }

private:
    friend class RuleRunner;
    CompiledExpr expr_;
    std::function<Value()> fn_;
};

// Each rule runs with the browsed area selected. An error it raises goes to
// the program's error handler: retry runs the rule again, continue counts
// as the rule's consent. An error the handler does not take (none is
// installed, or it ends the run) is kept: the grid closes and hands it to
// its caller.
class RuleRunner {
public:
    RuleRunner(Interpreter& in, WorkAreas& areas, int area) : in_(in), areas_(areas), area_(area) {}

    Interpreter& interpreter() noexcept { return in_; }

    // False only when the rule answers the logical false, or fails.
    bool accepts(const CompiledRule& rule);
    // The rule's answer as text; `fallback` when it is empty or fails.
    std::string text(const CompiledRule& rule, const std::string& fallback);

    bool failed() const noexcept { return error_ != nullptr; }
    std::exception_ptr takeError();
    // Keeps an error raised outside a rule (an area closed under the grid).
    void keep(std::exception_ptr e);

private:
    // nullopt: the rule failed and the error is kept.
    std::optional<Value> run(const CompiledRule& rule);

    Interpreter& in_;
    WorkAreas& areas_;
    int area_;
    std::exception_ptr error_;
};

} // namespace kw::rt
