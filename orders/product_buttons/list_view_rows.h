#pragma once
// Whether the list-view definitions (work area 723) hold a row of the
// application "KWANTA" for the vendor ("" the rows for every vendor) and
// the list name, compared in upper case and trimmed.
#include <string>

namespace kw::orders {

bool hasListViewRow(const std::string& vendor, const std::string& name);

// The screen that shows a list: a list-view definition of the vendor, one
// for every vendor, or neither (the older tag or pick lists).
enum class ListScreen { TaggerForVendor, TaggerForAll, OlderLists };
// The selected work area stays as it was.
ListScreen listScreenFor(const std::string& name);

} // namespace kw::orders
