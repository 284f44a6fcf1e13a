/*
 * Translates a list view event into the handler name and argument list that stored code expects.
 * The kind selects both, and it also decides which fields of the event are read; the others are
 * ignored. Names and argument order form a contract with that code, so a new kind needs a case in
 * both switches.
 */
#include "runtime/ui/listview/list_view_event.h"

namespace kw::rt {

std::string_view listViewEventName(ListViewEventKind kind)
{
    switch (kind) {
    case ListViewEventKind::HeaderLClick: return "OnHeaderLClick";
    case ListViewEventKind::HeaderLDoubleClick: return "OnHeaderLDoubleClick";
    case ListViewEventKind::HeaderDividerLDoubleClick: return "OnHeaderDividerLDoubleClick";
    case ListViewEventKind::HeaderRClick: return "OnHeaderRClick";
    case ListViewEventKind::ColumnResize: return "OnColumnResize";
    case ListViewEventKind::ColumnMoveBegin: return "OnColumnMoveBegin";
    case ListViewEventKind::ColumnMoved: return "OnColumnMoved";
    case ListViewEventKind::ItemLClick: return "OnItemLClick";
    case ListViewEventKind::ItemLDoubleClick: return "OnItemLDoubleClick";
    case ListViewEventKind::ItemRClick: return "OnItemRClick";
    case ListViewEventKind::KeyPress: return "OnKeyPress";
    case ListViewEventKind::SetCursorStyle: return "OnSetCursorStyle";
    // This name and the next carry no "On" prefix; handlers are known by exactly these spellings.
    case ListViewEventKind::AfterRowChanged: return "AfterRowChanged";
    case ListViewEventKind::GotFocus: return "GotFocus";
    }
    // Reached only by a value outside the enumeration; the empty name marks it.
    return {};
}

std::string_view ListViewEvent::name() const { return listViewEventName(kind); }

std::vector<Value> ListViewEvent::arguments() const
{
    auto n = [](int v) { return Value::integer(v); };
    auto l = [](bool v) { return Value::logical(v); };
    switch (kind) {
    case ListViewEventKind::HeaderLClick:
    case ListViewEventKind::HeaderLDoubleClick:
    case ListViewEventKind::HeaderRClick: return {n(column), l(onText), l(onPicture), n(x), n(y)};
    case ListViewEventKind::HeaderDividerLDoubleClick: return {n(column)};
    case ListViewEventKind::ColumnResize: return {n(column), n(width)};
    // Acceptance is passed as a constant, not taken from the event.
    case ListViewEventKind::ColumnMoveBegin: return {n(column), l(true)};
    // Moving column 2 to position 5 gives (2, 5, true).
    case ListViewEventKind::ColumnMoved: return {n(column), n(newPosition), l(true)};
    case ListViewEventKind::ItemLClick:
    case ListViewEventKind::ItemLDoubleClick:
    case ListViewEventKind::ItemRClick: return {n(row), n(column), l(onText), l(onPicture)};
    case ListViewEventKind::KeyPress: return {n(keyCode)};
    case ListViewEventKind::SetCursorStyle:
        // The picture flag comes before the text flag here, the reverse of the click events.
        return {n(element), n(row), n(column), l(onPicture), l(onText), n(cursorStyle)};
    case ListViewEventKind::AfterRowChanged: return {n(row)};
    case ListViewEventKind::GotFocus: return {};
    }
    // Also an empty list, as for GotFocus, so no arguments alone does not tell an unknown kind.
    return {};
}

} // namespace kw::rt
