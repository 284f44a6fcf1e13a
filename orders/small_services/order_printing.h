#pragma once
// Printing the current order, or the orders the representative tags,
// through the edition's hook ord_print.
namespace kw::orders {

// orderprint: "noconsole to print prompt" (print) or "preview" handed to
// ord_print; then the current values reloaded, the screen refreshed and the
// order's state shown (scr_ready).
void orderprint(bool print);
// ord_tagprn: the orders list of varr_t09n in the tagger ("Print Multiple
// Orders"); on OK o_print is set on the tagged orders' headers and cleared
// on every other, and ord_print runs with true, true (in developer mode
// false, true: a preview); nothing is printed when none is tagged.
void ord_tagprn();

} // namespace kw::orders
