#pragma once
// Printing, previewing, e-mailing and publishing orders as HTML: the system
// picks the orders and the mode, marks the picked headers (o_print) and
// hands the work to the edition's print hook ord_print and, for HTML and
// e-mail, to its publishing program xxhtm<v_id>. The hook gets every value
// in its own slot (core/vendor_setup/order_print_hook.h).
#include <string>

namespace kw::management {

// ord_taghtm: the representative tags orders in xxt09xxx (always with its
// e-mail captions); the tagged headers get o_print true, every other false,
// and ord_print prints them (a preview in developer mode). gnemaillist
// holds the HTML flag meanwhile; with it the publishing program runs
// afterwards (never for the vendor QEF). Close, or nothing tagged that is
// still on file, prints nothing.
void ord_taghtm(bool html);

// ordhtmprnt: ord_print with the print, tag-print, size-scale summary and
// HTML flags; then the current values reloaded, the screen refreshed, the
// order's state shown; the publishing program when HTML is asked.
void ordhtmprnt(bool print, bool tagPrint, bool sizeScaleSummary, bool html);

// orderhtml: the current order to ord_print for HTML (no tag print),
// with the blank-order flag; the same closing steps, no publishing.
void orderhtml(bool print, bool html, bool blankOrder);

// "xxhtm" + the vendor's trimmed v_id.
std::string publishingProgramName();
// Runs the publishing program when the edition has one; without it the
// status line says so and nothing runs. True when it ran.
bool runPublishingProgram();

// The tagged orders of xxorders marked for printing: o_print true on their
// headers, false on every other; answers how many headers were marked.
int markTaggedOrders();

} // namespace kw::management
