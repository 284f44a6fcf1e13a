#pragma once
// The searches of the Find dialog, one per kind of list it is opened over.
// The search text arrives trimmed and in upper case; every comparison
// ignores case. Each answers whether it found a row; a hit moves the list
// (and runs its change handling), a miss leaves it where it was.
#include <string>

class QObject;

namespace kw::rt {
class ListView;
}

namespace kw::classes {
class grd_base;
}

namespace kw::lists {

// The element of column 1 of a row of the list array, or 0 (the top) when
// the row is the last one or there is none; where Find Again goes on from.
int findAgainElement(const std::string& arrayName, int row);

// A list box over a list array: dollarfind of the definition from the
// element of the last hit (0: from the top) in the columns of the mask.
bool findInListArray(QObject* list, const std::string& definitionId, const std::string& upperText,
                     const std::string& mask, int startElement);

// A list box over a list cursor, in f1 only: from the first record (Find)
// or the one after the current record (Find Again), without wrapping.
bool findInListCursor(QObject* list, const std::string& alias, const std::string& upperText, bool again);

// A grid, cell by cell: the cells after the active one in the current
// record, then every cell of each later record.
bool findInGrid(classes::grd_base* grid, const std::string& upperText);

// A list view, every column of each row from the start row (Find) or from
// the row after it (Find Again) to the last.
bool findInListView(rt::ListView* list, const std::string& upperText, int startRow, bool again);

} // namespace kw::lists
