/*
 * Feeds the values of one group into running totals and turns them into the aggregate's result at
 * the end. add and result must be called with the same function, since they share the counters and
 * each function uses only some of them.
 */
#include "runtime/lang/sql_aggregate.h"

#include "runtime/value/error_helpers.h"
#include "runtime/lang/sql_result.h"
#include "runtime/value/compare.h"

#include <algorithm>

namespace kw::rt {

void SqlAccumulator::add(SqlAggFn fn, bool distinct, Value v)
{
    if (v.isNull())
        return;
    if (distinct && !seen_.insert(sqlValueKey(v)).second)
        return;
    switch (fn) {
    case SqlAggFn::Count: count_ += 1; break;
    case SqlAggFn::Sum:
    case SqlAggFn::Avg:
        if (!v.isNumber())
            throwTypeMismatch();
        count_ += 1;
        sum_ += v.number();
        // sum_ grows for every number, so one value that is not currency can switch the result to
        // sum_ without losing the earlier ones.
        if (v.isCurrency())
            units_ += v.currencyUnits();
        else
            currency_ = false;
        if (v.isNumeric())
            decimals_ = std::max(decimals_, std::max(0, v.decimals()));
        any_ = true;
        break;
    case SqlAggFn::Min:
    case SqlAggFn::Max:
        if (!any_ || (fn == SqlAggFn::Min ? compareValues(v, best_) < 0 : compareValues(v, best_) > 0))
            best_ = std::move(v);
        any_ = true;
        break;
    }
}

Value SqlAccumulator::result(SqlAggFn fn, int decimals) const
{
    switch (fn) {
    case SqlAggFn::Count: return Value::numeric(count_, 0);
    case SqlAggFn::Sum:
        if (!any_)
            return Value::null();
        return currency_ ? Value::currency(units_) : Value::numeric(sum_, decimals_);
    case SqlAggFn::Avg:
        if (!any_)
            return Value::null();
        // Integer division drops the fraction of a unit: 21 units over 2 values give 10. any_
        // guarantees a count of at least 1.
        if (currency_)
            return Value::currency(units_ / static_cast<int64_t>(count_));
        return Value::numeric(sum_ / count_, std::max(decimals_, decimals));
    case SqlAggFn::Min:
    case SqlAggFn::Max: return any_ ? best_ : Value::null();
    }
    return Value::null();
}

} // namespace kw::rt
