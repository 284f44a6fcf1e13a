/*
 * Compiles browse rules once and runs them with the browsed area selected, turning failures into a
 * kept error instead of letting them escape into the grid. Once an error is kept, non-empty rules
 * no longer run until takeError() collects it.
 */
#include "runtime/ui/browse/browse_rules.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/table/work_areas.h"

namespace kw::rt {

CompiledRule::CompiledRule(const BrowseRule& rule, Interpreter& in)
{
    if (rule.callable)
        fn_ = rule.callable;
    else if (!rule.empty())
        expr_ = in.compileExpr(rule.expression);
}

// No value means the run failed and error_ holds the cause.
std::optional<Value> RuleRunner::run(const CompiledRule& rule)
{
    if (rule.empty())
        return Value::logical(true);
    if (error_)
        return std::nullopt; // the grid is closing
    for (;;) {
        try {
            // Selected again on every try, since the rule or an error handler may have switched
            // areas.
            if (areas_.used(area_))
                areas_.select(area_);
            return rule.fn_ ? rule.fn_() : in_.eval(rule.expr_);
        } catch (EscalatedError&) {
            error_ = std::current_exception();
            return std::nullopt;
        } catch (RuntimeError& e) {
            std::optional<ErrorAnswer> answer;
            try {
                answer = in_.offerError(e);
            } catch (...) {
                error_ = std::current_exception(); // the handler ended the run
                return std::nullopt;
            }
            if (!answer) {
                error_ = std::current_exception();
                return std::nullopt;
            }
            if (*answer == ErrorAnswer::Retry)
                continue;
            // Any answer other than Retry lets the rule pass, so a handled error does not block
            // the cursor.
            return Value::logical(true);
        } catch (...) {
            error_ = std::current_exception();
            return std::nullopt;
        }
    }
}

bool RuleRunner::accepts(const CompiledRule& rule)
{
    const std::optional<Value> v = run(rule);
    // Only a logical false or a failed run refuses; a number 0 or an empty text accepts.
    return v && !(v->isLogical() && !v->logical());
}

std::string RuleRunner::text(const CompiledRule& rule, const std::string& fallback)
{
    if (rule.empty())
        return fallback;
    const std::optional<Value> v = run(rule);
    if (!v)
        return fallback;
    if (v->isCharacter())
        return v->text();
    try {
        return valueText(*v, in_.settings());
    } catch (const RuntimeError&) {
        return fallback; // an object or an array says nothing
    }
}

std::exception_ptr RuleRunner::takeError()
{
    std::exception_ptr e = error_;
    error_ = nullptr;
    return e;
}

void RuleRunner::keep(std::exception_ptr e)
{
    // The first error wins; later ones are dropped.
    if (!error_)
        error_ = std::move(e);
}

} // namespace kw::rt
