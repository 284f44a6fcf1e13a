#pragma once
// The export flag (`export`) set from the tags of the current list, and the
// question how many of them to place.
#include <set>
#include <string>

namespace kw::comm {

// The keys (column 3 / f3, trimmed) of the tagged rows of the current list.
std::set<std::string> taggedListKeys();

// expotrue2: clears `export` on every row of the work area and sets it on
// the rows whose o_id is among the keys; answers whether any row was set.
// The work area stays selected.
bool expotrue2(int workArea, const std::set<std::string>& keys);
bool expotrue2(int workArea);

// expotrue: clears `export` on every row of the current list's source table
// (wa of the definition) and sets it on the rows behind the tagged rows: an
// order header by its o_id (column 3), any other row by its record number
// (column 2). That table stays selected.
void expotrue();

// expoyesno: asks _SB511RFGR with the number of tagged rows of the current
// list (every step-th row of an array; every row of the selected cursor)
// and sets m.oc to 1 on Yes, else 2.
void expoyesno(int rowStep, bool cursor);

} // namespace kw::comm
