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

} // namespace kw::comm
