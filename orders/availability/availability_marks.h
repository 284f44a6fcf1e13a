#pragma once
// The availability mark in front of every size cell: blank when the size
// can be delivered for the order, else one of the vendor's marks vnotavl
// (not available), vnosize (no such size), vnoback (backorder) or vnotenf
// (more than available). Each test may be replaced by the edition's hook
// avl_test<n>, which gets the mark by reference.
#include <string>

namespace kw::orders {

// avlimit: the backorder limit of the current line: the order's oxavlimit
// (1 when it is not 1-3), or what the hook avl_limit makes of it.
int avlimit();
// backoname: "No Backorders" / "(NB)", "Limited ..." / "(LB)",
// "Unlimited ..." / "(UB)"; "" for any other limit.
std::string backoname(int limit, bool longName);

// The tests; each answers a mark string whose first character counts.
// avtest1: the catalog line's flags. avtest2: its availability date and
// lead time against the order's ship (or cancel) date, skipped while that
// date is empty. avtest3: the flag of the size named by m.xlz. avtest4 and
// avtest5: nothing available (m.wz) and a quantity (m.sizeval) above it.
std::string avtest1();
std::string avtest2();
std::string avtest3();
std::string avtest4();
std::string avtest5();

// avcell: the mark for size cell n as its text now stands (blank when the
// row has no availability records).
std::string avcell(int cell);
// avprefix: the mark's first character put in front of cell n (0: every
// size of the scale), the quantity kept; with the new-line flag the
// global values m.nz<i> are set to the mark alone instead.
void avprefix(bool newLine, int cell, const std::string& mark);
// avitemt: the marks of every item row (or the current row only)
// recomputed; o_avupdate set; with the save flag (not for one row) the
// lines are saved, header written.
void avitemt(bool save, bool currentRowOnly);
// avrecord / avrecords: the hooks avl_rec and avl_recs.
void avrecord();
void avrecords();

} // namespace kw::orders
