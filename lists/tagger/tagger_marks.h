#pragma once
// The marks the tagger leaves in its source when the caller asks for them.
// Rows are found by their key only: the key field of a cursor (a number
// compared as a number), or the key column of a dictionary list's array,
// never by a value that happens to stand in another column.
//
// Tag mode: the marker goes in front of f1 of every tagged row of the
// cursor, or of column 1 of the tagged rows of the array; a row that
// already carries the marker keeps it once. Pick mode: the cursor's current
// record, or the array's row pointer, becomes the picked row (0 when the
// array has no row of that key).
#include <string>
#include <unordered_set>

namespace kw::rt {
class WorkArea;
}

namespace kw::lists {

// The keys of the "<tag>" runs of a result, without their trailing blanks.
std::unordered_set<std::string> taggedKeySet(const std::string& result);

// keyExpression: the text source of the list's PRIMARYKEY column.
void markTaggedCursorRows(rt::WorkArea& source, const std::string& keyExpression,
                          const std::unordered_set<std::string>& keys);
void markTaggedArrayRows(rt::WorkArea& source, const std::string& keyExpression,
                         const std::unordered_set<std::string>& keys, const std::string& arrayId);

// False when no record has the key (the cursor then stays where it was).
bool goToPickedRecord(rt::WorkArea& source, const std::string& keyExpression, const std::string& key);
void pointAtPickedArrayRow(const std::string& keyExpression, const std::string& key, const std::string& arrayId);

// The array column a key column's text source names: "F3" gives 3; 0 when
// it names none.
int arrayColumnOf(const std::string& keyExpression);

} // namespace kw::lists
