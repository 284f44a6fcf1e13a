/*
 * Opens an existing order in two steps, so that a choice can still be dropped. takeOrder() finds
 * the order and its customer and puts their record numbers into orecnotemp and nrecnotemp;
 * openTakenOrder() then makes them current, or cancelOpening() reloads the values of the records
 * that were current. Both endings refresh the main screen.
 */
#include "management/existing_orders/open_order.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/main_screen.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

Value whole(int n) { return Value::numeric(n, 0); }

} // namespace

// Walks the table from record 1 and returns the first undeleted record whose trimmed key matches,
// leaving the area on it. The answer is 0 when there is none, and also for a blank key, which
// could otherwise match a record with an empty key.
uint32_t recordByKey(int area, const char* field, const std::string& key)
{
    core::openArea(area);
    rt::WorkArea& wa = rt::workAreas().at(area);
    const std::string wanted = rt::trimmed(key);
    if (wanted.empty())
        return 0;
    for (uint32_t r = 1; r <= wa.reccount(); ++r) {
        wa.go(r);
        if (!wa.deleted() && rt::trimmed(wa.value(field).text()) == wanted)
            return r;
    }
    return 0;
}

bool takeOrder(const std::string& key)
{
    const uint32_t order = recordByKey(core::kHeaderArea, "o_id", key);
    if (order == 0)
        return false;
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    hdr.go(order);
    const Value number = hdr.value("oxnumber");
    const Value date = hdr.value("oxodate");
    const Value customerKey = hdr.value("n_id");
    lists::setGlobalValue("orecnotemp", whole(static_cast<int>(order)));
    lists::setGlobalValue("oxnumber", number);
    lists::setGlobalValue("oxodate", date);
    lists::setGlobalValue("n_id", customerKey);
    const uint32_t customer = recordByKey(core::kCustomerArea, "n_id", customerKey.text());
    // An order whose customer is not found is still taken, with customer record 0 and an empty
    // name.
    lists::setGlobalValue("nrecnotemp", whole(static_cast<int>(customer)));
    std::string name;
    if (customer != 0) {
        rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
        cst.go(customer);
        name = cst.value("nxname").text();
    }
    lists::setGlobalValue("nxname", Value::character(name));
    return true;
}

void openTakenOrder(bool runSelectcust)
{
    if (core::hasProcedure("wait_omp"))
        core::callProcedure("wait_omp");
    // Both record numbers must be in place before publicvals reloads the current values.
    lists::setGlobalValue("nrecno", core::globalValue("nrecnotemp"));
    lists::setGlobalValue("orecno", core::globalValue("orecnotemp"));
    core::callProcedure("publicvals", {whole(0)});
    lists::setGlobalValue("new", Value::logical(false));
    if (lists::globalWhole("nrecno") != 0)
        core::callProcedure("activecust");
    core::runVendorHook("ord_get2");
    core::callProcedure("itemtmake");
    core::runVendorHook("jst_remind");
    if (runSelectcust && core::hasProcedure("selectcust"))
        core::callProcedure("selectcust");
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    refreshMainScreen();
}

// takeOrder() leaves nrecno and orecno alone, so reloading the current values undoes the pending
// order number, date and customer.
void cancelOpening()
{
    core::callProcedure("publicvals", {whole(0)});
    refreshMainScreen();
}

} // namespace kw::management
