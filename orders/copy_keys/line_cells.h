#pragma once
// Small reads and writes on the working lines shared by the copy keys, the
// ratio spread and the reduction: the rows a scope clause selects, a size
// cell's mark and quantity, the vendor's marks.
#include "runtime/table/work_area.h"
#include "runtime/value/value.h"

#include <string>
#include <vector>

namespace kw::orders::cells {

// The rows of the working lines a global clause (scanner, forexp1 ...)
// selects, in table order; a global that is not text selects none.
std::vector<uint32_t> rowsOf(const char* clauseGlobal);
// The rows of a clause text.
std::vector<uint32_t> rowsOfText(const std::string& clause);

// A field of the current row: its text untrimmed ("" when there is no such
// field or the row is at the end), its number (0), or written when present.
std::string text(rt::WorkArea& itt, const std::string& field);
double number(rt::WorkArea& itt, const std::string& field);
void put(rt::WorkArea& itt, const std::string& field, const rt::Value& v);
bool has(const rt::WorkArea& itt, const std::string& field);

// The first character of a size cell (" " for an empty one) and the
// quantity after it, whole.
std::string markOf(rt::WorkArea& itt, int size);
long long quantityOf(rt::WorkArea& itt, int size);
// The cell as the mark followed by the quantity, the mark alone for 0.
void write(rt::WorkArea& itt, int size, const std::string& mark, long long quantity);

// A vendor mark, one character; "" when the vendor has none.
std::string vendorMark(const char* field);

// Loads g_id, z_id and zsex of the row into the globals and notes it as
// zrecno, the row the change starts from.
void noteRow(rt::WorkArea& itt);
// Back on row zrecno of the working lines, selected.
rt::WorkArea& backToRow();

int wholeGlobal(const char* name);

} // namespace kw::orders::cells
