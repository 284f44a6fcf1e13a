/*
 * Changes the marker on rows of the current list, held in an array or a cursor. tag1line toggles
 * the row the user is on, with tag2line for the partner row of a two-row entry, while tagalinesOf
 * walks a range and brings its rows to one state. Changes made by tag1line and tagalinesOf are
 * passed to countTagged, so gnNumTagged moves with them. The screen is redisplayed after the rows
 * are written, and the focus is set after that.
 */
#include "lists/tagging/marker_tagging.h"

#include "lists/tagging/current_list.h"
#include "lists/tagging/cursor_marker.h"
#include "lists/tagging/list_focus.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"

#include <cstdlib>

namespace kw::lists {

using rt::Value;

namespace {

enum class Change { None, Tag, Untag };

// Rows already in the wanted state give None, so a second run adds no second marker and does not
// count them again. A disabled row is never tagged.
Change changeFor(const std::string& text, TagMode mode, const Marker& m)
{
    if (isTagged(text, m))
        return mode == TagMode::Untag ? Change::Untag : Change::None;
    if (mode == TagMode::Tag && !isDisabled(text))
        return Change::Tag;
    return Change::None;
}

// Lists drawn with a colour column are shown through a popup named like the
// list: its bar of the row shows the new text.
void redefineColourEntry(const std::string& list, int row, const std::string& text)
{
    rt::MenuSystem& menus = rt::menus();
    // A list shown without such a popup needs nothing here.
    if (!menus.hasPopup(list))
        return;
    // The bars are named by row number, so row 12 is the bar "12".
    const std::string bar = std::to_string(row);
    for (const rt::MenuItem& item : menus.popup(list).bars)
        if (item.name == bar) {
            // Copied before the bar they belong to is defined anew; the loop then ends at once
            // instead of going on over changed bars.
            const rt::MenuItemOptions options = item.options;
            menus.defineBar(list, row, text, options);
            return;
        }
}

void redisplay() { callRoutine("show_gets"); }

// gnordent one up, written into the order-entered column of the row.
Value nextOrderNumber()
{
    // A value that is no number counts as 0, so the first order number is 1.
    const Value& now = listGlobals().get("gnordent");
    const Value next = Value::numeric((now.isNumber() ? now.number() : 0) + 1, 0);
    listGlobals().assign("gnordent", next);
    return next;
}

void writeOrderNumber(rt::WorkArea& cursor, int column, const Value& number)
{
    const int field = cursor.fieldIndex("f" + std::to_string(column));
    const char type = cursor.table().fieldDef(field).type;
    // A text field takes the bare digits, a number field the value itself.
    if (type == 'C' || type == 'V' || type == 'M')
        cursor.replace(field, Value::character(std::to_string(static_cast<long long>(number.number()))));
    else
        cursor.replace(field, number);
}

// Untagging leaves the order number in the row and does not wind gnordent back, so later tags
// still get higher numbers. A disabled, untagged row passes through unchanged and uncounted.
void toggleArrayRow(Value& cell, const TagLineOptions& o, const Marker& m, rt::ArrayValue& a, int row)
{
    const std::string text = cell.text();
    if (isTagged(text, m)) {
        cell = Value::character(untaggedText(text, o.fixedPosition, m));
        countTagged(-1);
    } else if (!isDisabled(text)) {
        cell = Value::character(taggedText(text, o.fixedPosition, m));
        if (o.orderColumn > 0)
            arrayCell(a, row, o.orderColumn) = nextOrderNumber();
        countTagged(1);
    }
}

void toggleCursorRow(rt::WorkArea& cursor, const TagLineOptions& o, const Marker& m)
{
    const std::string text = cursorText(cursor);
    if (isTagged(text, m)) {
        untagCursorRow(cursor, o.fixedPosition, m);
        countTagged(-1);
    } else if (!isDisabled(text)) {
        // Goes through cursor_marker, which remembers what a full field loses; writing f1 directly
        // would skip that.
        tagCursorRow(cursor, o.fixedPosition, m);
        if (o.orderColumn > 0)
            writeOrderNumber(cursor, o.orderColumn, nextOrderNumber());
        countTagged(1);
    }
}

// Clears the one-moment wait window however the walk ends.
struct WaitShown {
    WaitShown() { callRoutine("wait_omp"); }
    ~WaitShown()
    {
        // The walk can also run without a user interface, and then there is no window to clear.
        if (rt::hasUi())
            rt::ui().clearWaitWindow();
    }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
};

} // namespace

void tag1line(const TagLineOptions& o)
{
    // Marker and names are read once, so the whole toggle works on the same list.
    const Marker m = currentMarker();
    const std::string list = currentListName();
    const std::string pointer = currentPointerName();
    int row = 0;
    std::string shown;
    if (o.cursor) {
        rt::WorkArea& cursor = listCursor(list);
        // At the end of the cursor row stays 0: nothing is toggled and no bar is redefined.
        if (!cursor.eof()) {
            row = static_cast<int>(cursor.recno());
            toggleCursorRow(cursor, o, m);
            shown = cursorText(cursor);
        }
    } else {
        row = globalWhole(pointer);
        rt::ArrayValue& a = listArray(list);
        Value& cell = arrayCell(a, row, 1);
        toggleArrayRow(cell, o, m, a, row);
        // Read back after the toggle, so the popup shows what the list now holds.
        shown = arrayCell(a, row, 1).text();
    }
    if (o.colourColumn > 0 && row > 0)
        redefineColourEntry(list, row, shown);
    if (o.twoRows && !o.cursor)
        tag2line(row);
    redisplay();
    focusControlBoundTo(pointer);
}

void tag2line(int row)
{
    const Marker m = currentMarker();
    rt::ArrayValue& a = listArray(currentListName());
    // Rows pair up as 1 and 2, 3 and 4: row 3 gives 4, and row 4 gives 3.
    const int partner = row % 2 != 0 ? row + 1 : row - 1;
    Value& cell = arrayCell(a, partner, 1);
    const std::string text = cell.text();
    // The partner turns by its own state, with a sliding marker. It is not counted, so a pair adds
    // one to the tagged rows.
    cell = Value::character(isTagged(text, m) ? untaggedText(text, false, m) : taggedText(text, false, m));
}

void tagalines(const TagRows& rows) { tagalinesOf(currentListName(), rows); }

void tagalinesOf(const std::string& list, const TagRows& r)
{
    const Marker m = currentMarker();
    // 0 and 0 stand for the whole list; otherwise both ends are row numbers and may come in either
    // order.
    const bool whole = r.first == 0 && r.last == 0;
    // Exactly one of the two pointers is set, and the branches below rely on it.
    rt::ArrayValue* array = r.cursor ? nullptr : &listArray(list);
    rt::WorkArea* cursor = r.cursor ? &listCursor(list) : nullptr;
    const int count = array ? array->rows() : static_cast<int>(cursor->reccount());
    const int first = whole ? 1 : r.first;
    const int last = whole ? count : r.last;
    {
        WaitShown wait;
        const int step = first > last ? -1 : 1;
        // From 5 to 3 the step is -1 and 3 rows are visited. An empty whole list needs its own
        // case: from 1 to 0 would otherwise count as 2 rows.
        const int rowsToVisit = whole && count == 0 ? 0 : std::abs(last - first) + 1;
        if (array) {
            for (int i = 0, row = first; i < rowsToVisit; ++i, row += step) {
                Value& cell = arrayCell(*array, row, 1);
                const std::string text = cell.text();
                const Change c = changeFor(text, r.mode, m);
                if (c == Change::None)
                    continue;
                cell = Value::character(c == Change::Tag ? taggedText(text, r.fixedPosition, m)
                                                         : untaggedText(text, r.fixedPosition, m));
                countTagged(c == Change::Tag ? 1 : -1);
                if (r.colourColumn > 0)
                    redefineColourEntry(list, row, cell.text());
            }
        } else {
            // The list keeps its highlighted row: the cursor's record comes back.
            const bool wasEof = cursor->eof();
            // Taken before the walk moves the cursor.
            const uint32_t was = cursor->recno();
            cursor->goTop();
            // Rows are counted as positions from the top in the cursor's order, not by record
            // number.
            if (first > 1)
                cursor->skip(first - 1);
            // A range reaching past either end of the cursor stops there; the bof test serves the
            // downward count.
            for (int i = 0, row = first; i < rowsToVisit && !cursor->eof() && !cursor->bof(); ++i, row += step) {
                const Change c = changeFor(cursorText(*cursor), r.mode, m);
                if (c != Change::None) {
                    if (c == Change::Tag)
                        tagCursorRow(*cursor, r.fixedPosition, m);
                    else
                        untagCursorRow(*cursor, r.fixedPosition, m);
                    countTagged(c == Change::Tag ? 1 : -1);
                    // The text is read back from the cursor because a full field may have been
                    // cut.
                    if (r.colourColumn > 0)
                        redefineColourEntry(list, row, cursorText(*cursor));
                }
                cursor->skip(step);
            }
            // The end of the cursor is no record to go to by number, so it is restored separately.
            if (wasEof)
                cursor->goEof();
            else
                cursor->go(was);
        }
        // Still within the wait window's life, which ends once the screen and the focus are done.
        redisplay();
        // A partial range leaves keyboard and focus alone.
        if (whole) {
            if (r.mode == TagMode::Tag)
                rt::keyboard().type("{RIGHTARROW}");
            else
                focusControlBoundTo("tagger");
        }
    }
}

} // namespace kw::lists
