#include "orders/orders_register.h"

#include "orders/comm_services/archive_purge.h"
#include "orders/current_values/publicvals.h"
#include "orders/customers/cross_vendor_customer.h"
#include "orders/settings/guarded_write.h"
#include "orders/settings/settings_store.h"
#include "orders/small_services/vendor_cursors.h"
#include "orders/small_services/working_days.h"
#include "runtime/expr/registry.h"

namespace kw::orders {

void registerOrders(rt::ProcedureRegistry& registry, rt::FormRunner&)
{
    registry.addTyped("makememvar", [](rt::FlagArg perVendor, rt::TextArg pattern, rt::FlagArg restore) {
        makememvar(perVendor, pattern.value, restore);
    });
    registry.addTyped("gather_mvm", [](rt::OptionalTextArg program) { return gather_mvm(program.value); });
    registry.addTyped("okclose", [](rt::WholeArg area, rt::FlagArg close) { okclose(area, close); });

    // The current customer and order, and the services vendor set-up runs.
    registry.addTyped("publicvals", [](rt::WholeArg wan) { publicvals(wan); });
    registry.addTyped("findunique", [] { findunique(); });
    registry.addTyped("ach_purge", [] { ach_purge(); });
    registry.addTyped("ven_cursor", [] { ven_cursor(); });
    // Arguments left out take their defaults.
    registry.addTyped("skipwkends", [](rt::ProcedureCall& c) {
        const rt::Value& start = c.arg(0);
        if (!start.isDate() && !start.isDateTime())
            rt::throwArgumentMismatch("skipwkends");
        const auto given = [&](size_t i) { return static_cast<int>(i) < c.passed(); };
        const auto number = [&](size_t i) { return c.arg(i).isNumber() ? rt::wholeNumber(c.arg(i).number()) : 0; };
        const auto flag = [&](size_t i) { return c.arg(i).isLogical() && c.arg(i).logical(); };
        WorkingDays how;
        if (given(2))
            how.forward = flag(2);
        if (given(3))
            how.holidayColumn = number(3);
        if (given(4))
            how.skipSaturday = flag(4);
        if (given(5))
            how.skipSunday = flag(5);
        return rt::Value::numeric(skipwkends(start.julianDay(), number(1), how), 0);
    });
}

} // namespace kw::orders
