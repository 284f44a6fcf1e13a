#pragma once
// orderget: the representative's new, existing and clone order commands.
namespace kw::orders {

// orderget 1 (new): the customer check (cst_check); the order values blank
// for the current customer, stamped, discounted and numbered; the edition's
// header screen; on Save the header row is made (ordermknew false, hook
// ord_get1) and the working lines emptied; otherwise the previous order is
// current again, no number is used and new is false again.
// orderget 2 (existing): the order-list screen xxp09xxx.
// orderget 3 (clone): the clone options declared, the edition's clone
// screen; on OK the customer check for a same-customer clone, then the hook
// ord_get3 makes the clone; refused or cancelled, orderge3.
// oc is 0 before the command runs.
void orderget(int command);
// orderge3: the end of a clone: clone false, the current values reloaded
// when no clone was made, the options and ok_clone released, new false, the
// screen refreshed.
void orderge3();

} // namespace kw::orders
