/*
 * Turns two presses of the same function key into one tagging or untagging call over the rows
 * between them. Switching on stores the anchor, its key and the names of the list's own globals in
 * listGlobals(). Each press looks them up there, since the key actions carry just the tag
 * direction, the cursor flag and the colour column. The first press sets the anchor; the second
 * hands anchor and current row to tagalinesOf and clears the anchor. Whether xxcp_row exists is
 * the on/off state, so without tag_rangei a press ends in a message.
 */
#include "lists/tagging/range_tagging.h"

#include "core/messages/menu_names.h"
#include "core/messages/messages.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/cursor_marker.h"
#include "lists/tagging/marker_tagging.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

#include <array>

namespace kw::lists {

using rt::Value;

namespace {

constexpr std::array<const char*, 6> kRangeValues{"xxcp_tag", "xxcp_row", "tag_mess", "tag_arr", "tag_xx", "tag_no"};

void removeRangeValues()
{
    // Released until nothing is left under the name, so that rangeTaggingOn() turns false even
    // when a name was made more than once.
    for (const char* name : kRangeValues)
        while (listGlobals().release(name)) {}
}

void showStatus(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

std::string messageText(std::string_view key)
{
    const core::Message m = core::get_messag(key);
    // A missing message is noted but does not stop the caller, who then gets whatever title or
    // text the empty result holds.
    if (!m.found)
        core::noteMissingMessage(key);
    return m.text.empty() ? m.title : m.text;
}

// Column 1 of a row: the array row, or f1 of the cursor's record of that
// number (the cursor stays where it was).
std::string rowText(const std::string& list, bool cursor, int row)
{
    if (!cursor) {
        const Value& v = arrayCell(listArray(list), row, 1);
        return v.isCharacter() ? v.text() : std::string();
    }
    rt::WorkArea& c = listCursor(list);
    // Tested before the cast: a negative row would otherwise become a huge unsigned record number.
    if (row < 1 || static_cast<uint32_t>(row) > c.reccount())
        return {};
    // The end-of-file state is kept apart from the record number, because at end of file there is
    // no record to go back to.
    const bool wasEof = c.eof();
    const uint32_t was = c.recno();
    c.go(static_cast<uint32_t>(row));
    std::string text = cursorText(c);
    if (wasEof)
        c.goEof();
    else
        c.go(was);
    return text;
}

} // namespace

bool rangeTaggingOn() { return listGlobals().exists("xxcp_row"); }

void tag_rangei(const RangeList& l)
{
    removeRangeValues();
    rt::Globals& g = listGlobals();
    g.setPublic("xxcp_row", Value::numeric(0, 0));
    g.setPublic("xxcp_tag", Value::logical(false));
    g.setPublic("tag_mess", Value::character(l.statusText));
    g.setPublic("tag_arr", Value::character(l.list));
    g.setPublic("tag_xx", Value::character(l.pointer));
    // Holds the name of the count, not the count itself. tag_range reads the name first and then
    // that global, so it sees the count at the moment of the key press; tag_xx works the same way
    // for the current row.
    g.setPublic("tag_no", Value::character("no" + globalName("no")));
    tag_fkeys(false, l.cursor, l.colourColumn);
    core::get_menu("tag", true);
    showStatus(l.statusText);
}

void tag_rangeiOff()
{
    // The keys go first, so that no bound key is left while the values are being removed.
    tag_fkeys(true, false, 0);
    removeRangeValues();
}

void tag_fkeys(bool turnOff, bool cursor, int colourColumn)
{
    rt::keyboard().clearTypeahead();
    rt::KeyBindings& keys = rt::keyBindings();
    if (turnOff) {
        keys.unbind("F2");
        keys.unbind("F3");
    } else {
        keys.bind("F2", rt::UiAction(
                            std::function<void()>([cursor, colourColumn] { tag_range(true, cursor, colourColumn); })));
        keys.bind("F3", rt::UiAction(
                            std::function<void()>([cursor, colourColumn] { tag_range(false, cursor, colourColumn); })));
    }
    rt::keyboard().clearTypeahead();
}

void tag_range(bool tag, bool cursor, int colourColumn)
{
    if (!rangeTaggingOn()) {
        core::messbox("_SAR0V6T7V");
        return;
    }
    const std::string list = globalName("tag_arr");
    const int current = globalWhole(globalName("tag_xx"));
    if (current == 0) {
        core::messbox("_SAR0V96VW");
        return;
    }
    if (globalWhole(globalName("tag_no")) == 0)
        return;

    // F2 and F3 rest while the range is worked on, and come back however
    // it ends.
    tag_fkeys(true, cursor, colourColumn);
    // The destructor runs on each way out below, an exception included. It asks rangeTaggingOn()
    // again, so a switch-off that happens during the work is not undone by binding the keys once
    // more.
    struct Rebind {
        bool cursor;
        int colourColumn;
        ~Rebind()
        {
            if (rangeTaggingOn())
                tag_fkeys(false, cursor, colourColumn);
        }
    } rebind{cursor, colourColumn};

    rt::Globals& g = listGlobals();
    const int anchor = globalWhole("xxcp_row");
    const Value& anchorKey = g.get("xxcp_tag");
    const bool sameKey = anchorKey.isLogical() && anchorKey.logical() == tag;
    // With F2 on row 3 and F2 on row 7, the second press finds anchor 3 and the same key and goes
    // on to tag 3 to 7. With F3 on row 7 instead, the keys differ and row 7 becomes the anchor of
    // an untagging range.
    if (anchor == 0 || !sameKey) {
        g.assign("xxcp_row", Value::numeric(current, 0));
        g.assign("xxcp_tag", Value::logical(tag));
        const char* key = tag ? "_01U0MFH9O" : "_01U0MLWJG";
        core::waitwin(key);
        const std::string text = rt::trimmed(rowText(list, cursor, current).substr(0, 40));
        showStatus(messageText(key) + ": " + text + "...");
        return;
    }
    TagRows rows;
    rows.mode = tag ? TagMode::Tag : TagMode::Untag;
    rows.first = anchor;
    rows.last = current;
    rows.cursor = cursor;
    rows.colourColumn = colourColumn;
    tagalinesOf(list, rows);
    // Anchor 0 alone makes the next press start a new range, so xxcp_tag may keep its old value.
    g.assign("xxcp_row", Value::numeric(0, 0));
    tag_rangem();
}

void tag_rangem()
{
    const rt::Globals::Cell* c = listGlobals().find("tag_mess");
    if (c && c->value.isCharacter())
        showStatus(c->value.text());
}

} // namespace kw::lists
