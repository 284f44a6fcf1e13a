/*
 * Finishes the editing of a customer according to m.src: 1 saves, and any other value only reloads
 * values through publicvals. On a save, a new customer first gets a blank record, whose number
 * goes into nrecno. From there new and existing customers share one path, which goes to record
 * nrecno, has gather_mvm fill it, and then refreshes the current values and the customer list.
 */
#include "management/customers/cst_update.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/customer_list_id.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

namespace kw::management {

using rt::Value;

namespace {

Value whole(int n) { return Value::numeric(n, 0); }

// The new customer's record, current with no current order.
void appendCustomer()
{
    const Value key = core::callProcedure("xxbase36", {Value::logical(true)});
    lists::setGlobalValue("n_id", key);
    lists::setGlobalValue("an_id", key);
    core::openArea(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    const uint32_t record = cst.appendBlank();
    // cst_update() finds the record through nrecno, so without this the edited values would land
    // in the customer that was current before.
    lists::setGlobalValue("nrecno", whole(static_cast<int>(record)));
    lists::setGlobalValue("orecno", whole(0));
    core::callProcedure("itemtzap");
    const std::optional<Value> logos = vendorFieldValue("vmaxnoems");
    // A missing field, a value that is not a number and zero all skip the logo step.
    if (logos && logos->isNumber() && logos->number() != 0) {
        core::callProcedure("logoclean", {whole(1), whole(6)});
        lists::setGlobalValue("nologos", whole(0));
    }
}

} // namespace

void cst_update(bool newCustomer)
{
    if (lists::globalWhole("src") != 1) {
        core::callProcedure("publicvals", {whole(core::kCustomerArea)});
        return;
    }
    core::callProcedure("wait_omp");
    if (newCustomer)
        appendCustomer();

    core::openArea(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    cst.go(static_cast<uint32_t>(lists::globalWhole("nrecno")));
    core::callProcedure("gather_mvm", {Value::character("CST_UPDATE")});
    // Set after gather_mvm, so the mark stands whatever the edited values held.
    cst.replace("n_notsent", Value::logical(true));
    cst.flush();
    core::runVendorHook("cust_spec");

    core::callProcedure("publicvals", {whole(0)});
    core::callProcedure("activecust");
    core::callProcedure("makearray", {Value::character(core::customerListId()), Value::logical(false)});
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    core::callProcedure("show_gets");
}

} // namespace kw::management
