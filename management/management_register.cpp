/*
 * Hands the program's procedure registry and form runner on to the register functions of the order
 * management areas, so that one call puts all their names in place. An area that needs just one of
 * the two receives only that one: the order lists the registry, the report form the form runner.
 */
#include "management/management_register.h"

#include "management/calendar/register_calendar.h"
#include "management/customer_lists/register_customer_lists.h"
#include "management/customer_pick/register_customer_pick.h"
#include "management/existing_orders/register_existing_orders.h"
#include "management/order_delete/register_order_delete.h"
#include "management/order_lists/register_order_lists.h"
#include "management/outbox_lists/register_outbox_lists.h"
#include "management/printing/register_printing.h"
#include "management/report_form/register_report_form.h"

namespace kw::management {

void registerManagement(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    registerCalendar(registry, forms);
    registerOrderLists(registry);
    registerCustomerPick(registry, forms);
    registerExistingOrders(registry, forms);
    registerOrderDelete(registry, forms);
    registerReportForm(forms);
    registerPrinting(registry, forms);
    registerOutboxLists(registry, forms);
    registerCustomerLists(registry, forms);
}

} // namespace kw::management
