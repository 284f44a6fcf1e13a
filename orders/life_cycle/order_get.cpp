/*
 * Runs the new, existing and clone order commands as fixed sequences over global values, with
 * orecno naming the current order. A new order remembers the previous record number, blanks the
 * values and shows the header screen, and every end but Save goes back to the remembered order. A
 * clone's options stay declared until orderge3 releases them; a refused or cancelled clone calls
 * it here, an accepted one does not.
 */
#include "orders/life_cycle/order_get.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/vendor_screen.h"
#include "core/tables/table_calls.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/current_values/publicvals.h"
#include "orders/life_cycle/order_numbers.h"
#include "orders/life_cycle/order_records.h"
#include "orders/working_lines/line_load.h"

namespace kw::orders {

using rt::Value;

namespace {

// cloneOrder declares these names and orderge3 releases them, so a name added here is handled in
// both.
constexpr const char* kCloneOptions[] = {"cosn", "cosh", "cosd", "cosj", "cosg", "cosl"};

void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

// The customer check of the edition; true when it lets the order go on.
bool customerAccepted()
{
    // The hook may change the argument. It starts as true and only a logical false refuses, so an
    // edition whose hook leaves it alone accepts the customer.
    std::vector<Value> args{Value::logical(true)};
    core::runVendorHook("cst_check", args);
    return !(args[0].isLogical() && !args[0].logical());
}

int wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

void backToPrevious()
{
    // orecno is put back first, because publicvals loads the row it names over the blank order's
    // values.
    core::setGlobal("orecno", core::globalValue("orecnotemp"));
    publicvals(0);
    core::setGlobal("new", Value::logical(false));
}

void newOrder()
{
    core::setmess("_01U0LOBAO");
    // Cleared so that a 1 left from an earlier screen is not taken for Save.
    core::setGlobal("src", Value::numeric(0, 0));
    core::setGlobal("cst_ok", Value::logical(true));
    // A refusal comes before any record number changes, so the current order stays as it is.
    if (!customerAccepted()) {
        core::setGlobal("cst_ok", Value::logical(false));
        return;
    }
    core::setGlobal("nrecnotemp", core::globalValue("nrecno"));
    core::setGlobal("orecnotemp", core::globalValue("orecno"));
    core::setGlobal("orecno", Value::numeric(0, 0));
    publicvals(0);
    // Stamping follows publicvals, which would otherwise blank the stamped values again.
    orderstamp();
    core::callProcedure("ivdiscount", {core::globalValue("o_price")});
    if (!ordnumget()) {
        backToPrevious();
        return;
    }
    core::setGlobal("new", Value::logical(true));
    core::setGlobal("o_notsent", Value::logical(true));
    rt::DoFormOptions options;
    options.args = {Value::character("s")};
    try {
        core::runVenscreen(core::venscreen("hdr"), options);
    } catch (...) {
        // The header screen failed: nothing was saved, the order before it
        // is current again.
        core::programRuntime().globals.release("vonlast");
        backToPrevious();
        // Passed on after the cleanup, so the caller still learns of the failure.
        throw;
    }
    if (wholeGlobal("src") == 1) {
        core::callProcedure("wait_omp");
        ordermknew(false);
        core::runVendorHook("ord_get1");
        itemtzap();
        core::clearWait();
    } else {
        // vonlast holds a number drawn but not yet written to the counter file. Releasing it
        // leaves that number free for the next order.
        core::programRuntime().globals.release("vonlast");
        backToPrevious();
    }
}

void cloneOrder()
{
    core::setmess("_01U0LR6PH");
    rt::Globals& g = core::programRuntime().globals;
    for (const char* name : kCloneOptions)
        g.declarePublic(name);
    g.declarePublic("clone");
    g.declarePublic("ok_clone");
    core::setGlobal("o_notsent", Value::logical(true));
    core::runVenscreen(core::venscreen("cln"));
    if (wholeGlobal("oc") != 1) {
        core::setGlobal("ok_clone", Value::logical(false));
        orderge3();
        return;
    }
    // Without cosn the customer check is skipped and the clone goes on.
    bool accepted = true;
    if (core::globalFlag("cosn"))
        accepted = customerAccepted();
    core::setGlobal("cst_ok", Value::logical(accepted));
    if (!accepted) {
        core::setGlobal("ok_clone", Value::logical(false));
        orderge3();
        return;
    }
    // Both flags are set before the hook, so it runs with them already true.
    core::setGlobal("clone", Value::logical(true));
    core::setGlobal("ok_clone", Value::logical(true));
    std::vector<Value> args{Value::logical(true)};
    core::runVendorHook("ord_get3", args);
}

} // namespace

void orderget(int command)
{
    core::setGlobal("oc", Value::numeric(0, 0));
    if (command == 1) {
        newOrder();
    } else if (command == 2) {
        core::setmess("_01U0LQ01T");
        core::programRuntime().forms.doForm("xxp09xxx");
    } else if (command == 3) {
        cloneOrder();
    }
}

void orderge3()
{
    core::setGlobal("clone", Value::logical(false));
    // ok_clone is read before it is released below; when it is true, the values now in place are
    // kept.
    if (!core::globalFlag("ok_clone"))
        publicvals(0);
    rt::Globals& g = core::programRuntime().globals;
    for (const char* name : kCloneOptions)
        g.release(name);
    g.release("ok_clone");
    core::setGlobal("new", Value::logical(false));
    refreshScreen();
}

} // namespace kw::orders
