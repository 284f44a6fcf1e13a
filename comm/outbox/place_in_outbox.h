#pragma once
// Placing the tagged orders in the outbox: the order headers and every
// open child table with rows of those orders are written through their
// export definitions, and only once every file is written are the orders
// marked as in the outbox and their lines without units deleted. Any
// definition missing, or any file that fails, leaves every order open and
// no file of this placing in the outbox.
#include <optional>
#include <set>
#include <string>

namespace kw::comm {

// place_in_outbox: the open orders in the tagger "TAGORDERS", the question
// _SB511RFGR, then the files. The tagger is the lists' tagger_xxx, reached
// by name.
void place_in_outbox();

// The placing itself for the orders of these keys (without keys, those
// tagged in the current list); the child tables take their rows of the
// orders tagged in the current list. Answers the list of
// files written (names joined by ", "), "" when nothing was placed.
// With memo exports (kind 2), each table's memo file follows its file.
std::string placeOrders(const std::optional<std::set<std::string>>& orderKeys, int kind, bool memoExports = false);

// export9 (list id, kind 1, 2 or 4): the orders tagged in the current list
// screen; the screen asked already. The list is built again afterwards.
void export9(const std::string& listId, int kind);

// export8 (list id, kind, target folder): the customers tagged in the
// current list screen; n_notsent is cleared only once their file is written.
void export8(const std::string& listId, int kind, const std::string& folder);

} // namespace kw::comm
