/*
 * Accumulates one State per layout variable and, after each change, writes the result into the
 * globals under the variable's name. A row goes through add(), which updates each variable in turn
 * and publishes it; the reset calls clear the chosen states and publish the empty results. The
 * globals bind a value in the frame that is current at the call, so the report's own frame must be
 * on top for the constructor and every later call.
 */
#include "runtime/report/report_totals.h"

#include "runtime/value/compare.h"
#include "runtime/value/error.h"

#include <algorithm>

namespace kw::rt {

ReportTotals::ReportTotals(const std::vector<ReportVariable>& variables, Globals& globals)
    : vars_(variables), states_(variables.size()), globals_(globals)
{
    resetAll();
}

void ReportTotals::reset(size_t i)
{
    states_[i] = State{};
    publish(i);
}

void ReportTotals::resetAll()
{
    for (size_t i = 0; i < vars_.size(); ++i)
        reset(i);
}

void ReportTotals::resetPage()
{
    for (size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].reset == ReportVariable::Reset::Page)
            reset(i);
}

// A lower number is an outer group: level 2 clears groups 2, 3 and deeper but leaves group 1
// running.
void ReportTotals::resetGroupsFrom(int level)
{
    for (size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].reset == ReportVariable::Reset::Group && vars_[i].group >= level)
            reset(i);
}

// Each variable is published before the next is evaluated, so an expression sees the new values of
// variables listed earlier and the old ones of those listed later.
void ReportTotals::add(const std::function<Value(size_t)>& valueOf)
{
    for (size_t i = 0; i < vars_.size(); ++i) {
        State& s = states_[i];
        const ReportVariable& v = vars_[i];
        if (v.calc == ReportCalc::Count) {
            ++s.count;
        } else {
            const Value x = valueOf(i);
            if (x.isNull())
                continue; // a null counts for nothing, as in the language's SUM
            if (v.calc == ReportCalc::Sum || v.calc == ReportCalc::Average) {
                if (!x.isNumber())
                    throw RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch.");
                s.sum += x.number();
                // The sum shows the widest scale met: 1.5 and 2.25 give 3.75 with two decimals.
                s.decimals = std::max(s.decimals, x.decimals());
                ++s.count;
            } else {
                if (!s.any ||
                    (v.calc == ReportCalc::Lowest ? compareValues(x, s.extreme) < 0 : compareValues(x, s.extreme) > 0))
                    s.extreme = x;
                s.any = true;
            }
        }
        publish(i);
    }
}

void ReportTotals::publish(size_t i)
{
    const State& s = states_[i];
    Value v;
    switch (vars_[i].calc) {
    case ReportCalc::Count: v = Value::numeric(static_cast<double>(s.count), 0); break;
    case ReportCalc::Sum: v = Value::numeric(s.sum, s.decimals); break;
    case ReportCalc::Average: v = Value::numeric(s.count ? s.sum / s.count : 0.0); break;
    case ReportCalc::Lowest:
    case ReportCalc::Highest: v = s.any ? s.extreme : Value::numeric(0, 0); break;
    }
    globals_.setPrivate(vars_[i].name, v);
}

} // namespace kw::rt
