#pragma once
// The variables of a layout: counts, sums, averages, lowest and highest
// values over the rows printed, reset at each page, at each new group or
// only once for the report. Each is a private value of the report's own
// frame, so every expression of the layout reads it by name.
#include "runtime/report/report_layout.h"
#include "runtime/store/globals.h"
#include "runtime/value/value.h"

#include <functional>
#include <vector>

namespace kw::rt {

class ReportTotals {
public:
    ReportTotals(const std::vector<ReportVariable>& variables, Globals& globals);

    // Back to the start of the report: every variable empty.
    void resetAll();
    void resetPage();
    // A group of that level (and so every group inside it) begins again.
    void resetGroupsFrom(int level);
    // One more row: `valueOf(i)` gives the value of variable i's expression.
    void add(const std::function<Value(size_t)>& valueOf);

    const std::vector<ReportVariable>& variables() const noexcept { return vars_; }

private:
    struct State {
        double sum = 0;
        int decimals = -1;
        long count = 0;
        Value extreme;
        bool any = false;
    };
    void reset(size_t i);
    void publish(size_t i);

    std::vector<ReportVariable> vars_;
    std::vector<State> states_;
    Globals& globals_;
};

} // namespace kw::rt
