#pragma once
// Placing the tagged orders in the outbox: the order headers and every
// open child table with rows of those orders are written through their
// export definitions, and only once every file is written are the orders
// marked as in the outbox and their lines without units deleted. Any
// definition missing, or any file that fails, leaves every order open and
// no file of this placing in the outbox.
#include <set>
#include <string>

namespace kw::comm {

// place_in_outbox: the open orders in the tagger "TAGORDERS", the question
// _SB511RFGR, then the files. The tagger is the lists' tagger_xxx, reached
// by name.
void place_in_outbox();

// The placing itself for the orders of these keys; the child tables take
// their rows of the orders tagged in the current list. Answers the list of
// files written (names joined by ", "), "" when nothing was placed.
std::string placeOrders(const std::set<std::string>& orderKeys, int kind);

} // namespace kw::comm
