#pragma once
// Taking orders back out of the outbox. The outbox files are changed first:
// every file that holds one of the orders is written anew without them (to
// a new file that then takes the old one's place), a file left without rows
// goes with its own memo and index files only. An order's header is made
// unsent again only when no file that still holds it (or might: one that
// another program keeps) stays behind; those files are reported.
#include <set>
#include <string>
#include <vector>

namespace kw::comm {

// Fills the work table yyoutord (work area 99, the order headers'
// structure, made afresh) with the rows of every outbox\*.009 file and
// builds the vendor's varr_out list over it into xxorders; yyoutord is
// closed afterwards. False when the outbox holds no such file.
bool listOutboxOrders();

// The order ids (column 2, trimmed) of the tagged rows of xxorders.
std::vector<std::string> taggedOutboxOrders();

struct OrderRemoval {
    std::set<std::string> removed;      // ids taken out of every file
    std::vector<std::string> keptFiles; // files that could not be changed
};

// Takes the orders out of the outbox files and resets the headers of the
// ones removed (o_notsent true, o_outbox false, export stamps empty; the
// current order's globals too).
OrderRemoval removeOutboxOrders(const std::vector<std::string>& ids);

// The whole command of the browsers after the orders were chosen: the
// question _02F0M3XXZ (false on No), the removal, the message naming the
// files kept (_02F0MKEPT).
bool confirmAndRemoveOrders(const std::vector<std::string>& ids);

} // namespace kw::comm
