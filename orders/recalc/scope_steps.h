#pragma once
// The recalculation chain of the size run. After every change the changed
// rows are recomputed (units, then price), the block's subtotal row column
// by column, then the order totals. Which rows a step touches is a scope
// clause: the global text scanner, chosen by ivscanner from "ALL", "NEXT 1"
// and the clauses forexp<n> declared at vendor set-up (they compare with
// m.g_id, m.z_id, m.zsex, m.group2, loaded by the callers from the row in
// hand). All steps work on the working line table and move its pointer;
// zrecno is the row the change started from, to which the hooks are run.
//
// Money is kept to the cent: a row's price, the discount and every sum of
// prices are rounded to two decimals (halves away from zero), so that the
// order's totals equal the sum of its stored lines.
#include "runtime/value/value.h"

namespace kw::orders {

// ivscanner: scanner = 0 "ALL", 1 "NEXT 1", 2 forexp1, 3 forexp7, 4 forexp8,
// 5 forexp11, 6 forexp12; any other number leaves it as it is.
void ivscanner(int scope);
// ivcoltu: column j of the rows of forexp2 = the whole quantities of column
// j summed over forexp1; then the hooks ivgsztu (unless skipped), ivpcttu,
// ivssztu and ivRsmztu with j, each on row zrecno with its keys loaded.
void ivcoltu(int column, bool skipGroupHook = false);
// ivrowtu: nztu of the rows of scanner = the quantities of their sizes
// (times the unit multiplier of the table vali_unit names), the spread
// status when the table has it; back to the row; hook add_unit; ivrowtp.
void ivrowtu();
// ivrowtp: the hook row_tp does it all; else nztp = nztu x uprice, to the
// cent, after the hook siz_upchrg (by reference), for the rows of scanner.
void ivrowtp();
// The row price without asking row_tp: what ivrowtp does for an edition
// that does not answer it, and what an edition's own row price builds on.
void rowPrices();
// ivsubtu: the block's units (forexp1 into forexp2), the gender's when the
// edition adds gender rows (forexp3 into forexp4), hooks ivgrptu, ivspttu,
// ivtottu unless skipped, then ivsubtp.
void ivsubtu(bool skipOrderTotals = false, bool skipGroupLoad = false);
// ivsubtp: the block's prices (and nzwp for QOZ and QEL), the gender's,
// ivtottp unless skipped.
void ivsubtp(bool skipOrderTotals = false);
// ivuprice: the hook itt_uprice; without it nothing.
void ivuprice();
// ivdiscount: the hook hdr_discnt with the total; else odiscamnt = total x
// oxdpercnt / 100 and o_priced = total - odiscamnt, both to the cent.
void ivdiscount(const rt::Value& total);
// ivzruns (edition QOB): the units of the rows of scanner spread over
// sizes 1-5 by their run's shares per dozen (list _QXT0NIZ10, xxzruns), then
// the columns, the row price and the block's prices again.
void ivzruns();

// Money to the cent, halves away from zero, without binary misrounding.
double toCents(double amount);

} // namespace kw::orders
