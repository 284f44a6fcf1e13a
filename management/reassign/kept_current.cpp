/*
 * Carries the current customer and order across work that may renumber records. remember turns the
 * record numbers in the globals into keys, and restore looks the keys up again and writes the new
 * record numbers back. remember must therefore run before restore.
 */
#include "management/reassign/kept_current.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "management/existing_orders/open_order.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

// The field of the record of the area, trimmed; "" for record 0 or one
// out of range.
std::string fieldOf(int area, int record, const char* field)
{
    core::openArea(area);
    rt::WorkArea& wa = rt::workAreas().at(area);
    // The test for less than 1 comes first, so a negative number is never cast to a huge unsigned
    // one. The area is left standing on the record that was read.
    if (record < 1 || static_cast<uint32_t>(record) > wa.reccount())
        return {};
    wa.go(static_cast<uint32_t>(record));
    return rt::trimmed(wa.value(field).text());
}

} // namespace

void KeptCurrent::remember()
{
    const int order = lists::globalWhole("orecno");
    orderKey_ = fieldOf(core::kHeaderArea, order, "o_id");
    orderCustomer_ = fieldOf(core::kHeaderArea, order, "n_id");
    customerKey_ = fieldOf(core::kCustomerArea, lists::globalWhole("nrecno"), "n_id");
}

void KeptCurrent::restore() const
{
    const uint32_t order = recordByKey(core::kHeaderArea, "o_id", orderKey_);
    std::string customer = customerKey_;
    if (order != 0) {
        const std::string now = fieldOf(core::kHeaderArea, static_cast<int>(order), "n_id");
        // Example: the order belonged to C1 and now belongs to C2, so C2 becomes current. If its
        // customer is unchanged, the remembered customer returns, even when that was not the
        // order's own.
        if (now != orderCustomer_)
            customer = now;
    }
    const uint32_t customerRecord = recordByKey(core::kCustomerArea, "n_id", customer);
    lists::setGlobalValue("nrecno", Value::numeric(customerRecord, 0));
    lists::setGlobalValue("orecno", Value::numeric(order, 0));
    // Both record numbers must be set by now, as the reload works from them.
    core::callProcedure("publicvals", {Value::numeric(0, 0)});
}

} // namespace kw::management
