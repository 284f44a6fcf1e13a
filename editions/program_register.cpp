/*
 * Passes one procedure registry and one form runner to each program area in turn, so that all of
 * them register in the same place. Call it before anything looks up a procedure by name.
 */
#include "editions/program_register.h"

#include "classes/classes_register.h"
#include "comm/comm_register.h"
#include "editions/menus/installation_menus.h"
#include "editions/qel/qel_register.h"
#include "lists/lists_register.h"
#include "mainwindow/mainwindow_register.h"
#include "management/management_register.h"
#include "orders/orders_register.h"

namespace kw::editions {

void registerProgram(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    classes::registerClasses(registry, forms);
    lists::registerLists(registry, forms);
    orders::registerOrders(registry, forms);
    mainwindow::registerMainWindow(registry, forms);
    comm::registerComm(registry, forms);
    management::registerManagement(registry, forms);
    // Needs only the registry, since the menu programs open no forms.
    registerInstallationMenus(registry);
    qel::registerQel(registry, forms);
}

} // namespace kw::editions
