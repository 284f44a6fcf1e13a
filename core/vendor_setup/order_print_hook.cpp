/*
 * Packs the request into five values by position and runs the hook. The caller learns only whether
 * a hook ran: its result and any changes to the arguments are dropped.
 */
#include "core/vendor_setup/order_print_hook.h"

#include "core/vendor_setup/vendor_hooks.h"

#include <vector>

namespace kw::core {

bool runOrderPrintHook(const OrderPrintRequest& request)
{
    std::vector<rt::Value> args{rt::Value::character(request.clauses), rt::Value::logical(request.tagPrint),
                                rt::Value::logical(request.sizeScaleSummary), rt::Value::logical(request.html),
                                rt::Value::logical(request.blankOrder)};
    return runVendorHook("ord_print", args).has_value();
}

} // namespace kw::core
