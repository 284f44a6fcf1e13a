#pragma once
// Rebuilding the record-key counter from the keys in use: the greatest
// five-digit tail of the cross-vendor customers (61), the contact items
// (64), and this representative's customers (8) and orders (9). Deleted
// rows that are not packed yet count too: their keys may have been sent to
// head office already and must never be issued again.
#include <string>
#include <string_view>

namespace kw::core {

// xxb36fnd: "_" + the greatest tail found ("_00000" when every table is
// empty), noted in the error log (error -1) with the program name given and
// the work area the greatest key came from. The selected work area stays.
std::string xxb36fnd(std::string_view program);

// xxb36scn: the greater of `greatest` and the greatest tail of the keys in
// that work area's key field; with the flag only keys whose characters 2 to
// 4 are the computer code count. Tails that are not five base-36 digits are
// passed over. Shows its progress on the status line; the table's record and
// the selected work area stay as they were.
std::string xxb36scn(int workArea, std::string_view keyField, bool withComputerCode, std::string_view greatest);

} // namespace kw::core
