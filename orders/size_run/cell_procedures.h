#pragma once
// Small steps of the size-run grid: the cursor after a size cell, F2 (price
// override or ratio entry), the order's backorder limit, style codes for
// printing, the scale-spread totals, hiding lines without units, the size
// distribution view and line deletion through the edition.
#include <string>

namespace kw::orders {

// itemleft: after a cell of `column` was accepted, a Left arrow is typed
// (or the hook item_left runs) when no cell up to `last` can still be
// entered, unless the last key was Up or Down.
void itemleft(int column, int last);
// itemtaltp (F2): ratio entry armed on a subtotal row; elsewhere the price
// override switched (hook pri_over, or the "^" marks of the size-label
// rows), _SAP0Z9DTH without the vendor's permission.
void itemtaltp();
// itemtavlim: the backorder-limit dialog for the order; a changed limit is
// written to the header, the marks recomputed (avitemt) and the title set.
void itemtavlim();
// itemscodes: without the flag itt is stripped to its item rows first (the
// flag then true); every style code becomes five blanks and the code.
void itemscodes(bool& stripped);
// scl_lintot: the current row's size quantities added up.
double scl_lintot();
// scl_status: "", "=", ">" or "<" comparing scl_units with nztu.
std::string scl_status();
// ord_nztu0: the lines without units counted (no_nztu0); on a Yes to
// _01V0T4SA8 they are filtered out.
void ord_nztu0();
// siz_dist: only the frame rows shown (F2 unbound), or all rows again (F2
// bound to itemtaltp).
void siz_dist();
// itt_delete: the edition's xxitd<v_id> with both flags, else a notice.
void itt_delete(bool zeros, bool unavailable);

} // namespace kw::orders
