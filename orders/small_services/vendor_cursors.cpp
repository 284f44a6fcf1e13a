/*
 * Shows a status message, then leaves the work to the edition's hook.
 */
#include "orders/small_services/vendor_cursors.h"

#include "core/messages/messages.h"
#include "core/vendor_setup/vendor_hooks.h"

namespace kw::orders {

void ven_cursor()
{
    core::setmess("_01U0MZG3B");
    core::runVendorHook("ven_cur");
}

} // namespace kw::orders
