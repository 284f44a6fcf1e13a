#pragma once
// While a search text exists, the Find Again pad of a list form names it:
// Find "<text>" Again, Ctrl+G, unavailable while the Find dialog is open or
// the text has gone.
namespace kw::lists {

void showSearchTextOnFindAgain();

} // namespace kw::lists
