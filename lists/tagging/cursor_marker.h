#pragma once
// The marker in f1 of a list cursor. f1 has a fixed width, so a sliding
// marker pushes the last characters of a full text out of the field; the
// characters it pushed out are kept, and untagging a row whose f1 is still
// what tagging wrote gives the text back whole. A row tagged otherwise (by
// the build, by other code) loses just its marker.
#include "lists/tagging/current_list.h"

#include <string>

namespace kw::rt {
class WorkArea;
}

namespace kw::lists {

// f1 of the cursor's current record ("" at the end of the cursor).
std::string cursorText(rt::WorkArea& cursor);
// Tags or untags f1 of the current record.
void tagCursorRow(rt::WorkArea& cursor, bool fixedPosition, const Marker& m);
void untagCursorRow(rt::WorkArea& cursor, bool fixedPosition, const Marker& m);

} // namespace kw::lists
