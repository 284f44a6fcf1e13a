#pragma once
// The settings store: named groups of global values (the representative's
// preferences "prf*", the clone options "cos*", the calendar choices
// "sch*", the record-key counter "xxb36") kept in the memo of a settings
// table so that they survive restarts. One row per group, found by its name
// pattern without regard to case; the values keep their names and types.
#include <string_view>

namespace kw::orders {

// makememvar: opens the settings table (work area 97, the vendor's, with
// the flag; else 98, the installation's), finds the group's row or appends
// it holding the present values that match the pattern, then restores the
// group into the global values (values missing from the store keep theirs;
// values the store has that do not exist become public) or saves the
// present matching values into it; closes the table again. The selected
// work area stays. A settings table that cannot be opened, or a stored group
// that is damaged, is an error and changes nothing.
void makememvar(bool perVendor, std::string_view pattern, bool restore);

} // namespace kw::orders
