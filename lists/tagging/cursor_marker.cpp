/*
 * Writes the marker into f1 of the current record and takes it out again. When a full field has to
 * drop characters, the text before and after is remembered under the row's key, and untagging
 * looks there before it falls back on cutting the marker off. The memory belongs to the running
 * runtime and is shared by all cursors, so the cursor must stand on the row in question for both
 * calls.
 */
#include "lists/tagging/cursor_marker.h"

#include "runtime/table/work_area.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/text_case.h"

#include <map>
#include <tuple>

namespace kw::lists {

namespace {

// What a sliding tag pushed out of a full f1, per cursor row.
struct CursorTails {
    struct Row {
        std::string tagged;   // f1 as tagging wrote it
        std::string original; // f1 before
    };
    using Key = std::tuple<int, std::string, uint32_t>; // area, alias, record
    std::map<Key, Row> rows;
};

CursorTails::Key keyOf(const rt::WorkArea& cursor)
{
    // The alias is part of the key so that another cursor opened in the same area does not meet
    // this one's rows; upper case makes its spelling irrelevant.
    return {cursor.number(), rt::upperAscii(cursor.alias()), cursor.recno()};
}

CursorTails& tails() { return rt::Runtime::current().service<CursorTails>(); }

int textField(rt::WorkArea& cursor) { return cursor.fieldIndex("f1"); }

} // namespace

std::string cursorText(rt::WorkArea& cursor)
{
    if (cursor.eof())
        return {};
    const rt::Value v = cursor.value(textField(cursor));
    return v.isCharacter() ? v.text() : std::string();
}

void tagCursorRow(rt::WorkArea& cursor, bool fixedPosition, const Marker& m)
{
    if (cursor.eof())
        return;
    const int field = textField(cursor);
    const std::string before = cursorText(cursor);
    std::string after = taggedText(before, fixedPosition, m);
    const rt::FieldDef& def = cursor.table().fieldDef(field);
    // Other types, such as a memo, are written at full length.
    const bool fixedWidth = def.type == 'C' || def.type == 'V';
    if (fixedWidth && after.size() > static_cast<size_t>(def.width)) {
        // With a width of 10, "Johnson Co" becomes "->Johnson Co", is cut to "->Johnson " and
        // pushes out "Co".
        const std::string pushedOut = after.substr(static_cast<size_t>(def.width));
        after.resize(static_cast<size_t>(def.width));
        // Pushed-out blanks carry no text, so such a row needs no entry.
        if (pushedOut.find_first_not_of(' ') != std::string::npos)
            tails().rows[keyOf(cursor)] = {after, before};
    }
    cursor.replace(field, rt::Value::character(after));
}

void untagCursorRow(rt::WorkArea& cursor, bool fixedPosition, const Marker& m)
{
    if (cursor.eof())
        return;
    const int field = textField(cursor);
    const std::string now = cursorText(cursor);
    auto& rows = tails().rows;
    const auto kept = rows.find(keyOf(cursor));
    if (kept != rows.end()) {
        // Copied because erasing ends the entry's life; the entry goes even when it no longer
        // fits, as it serves one untagging.
        const CursorTails::Row row = kept->second;
        rows.erase(kept);
        // Equal text means nobody has rewritten f1 since the tagging, so the old text is still the
        // right one.
        if (row.tagged == now) {
            cursor.replace(field, rt::Value::character(row.original));
            return;
        }
    }
    cursor.replace(field, rt::Value::character(untaggedText(now, fixedPosition, m)));
}

} // namespace kw::lists
