#pragma once
// The events of the list view, with the names and argument orders that code
// kept in data knows them by. Rows and columns are 1-based positions as the
// user sees them (0: none); x is measured from the left edge of the first
// column, so it stays right when the list is scrolled sideways.
#include "runtime/value/value.h"

#include <string_view>
#include <vector>

namespace kw::rt {

enum class ListViewEventKind {
    HeaderLClick,              // OnHeaderLClick(column, onText, onPicture, x, y)
    HeaderLDoubleClick,        // OnHeaderLDoubleClick(column, onText, onPicture, x, y)
    HeaderDividerLDoubleClick, // OnHeaderDividerLDoubleClick(column)
    HeaderRClick,              // OnHeaderRClick(column, onText, onPicture, x, y)
    ColumnResize,              // OnColumnResize(column, newWidth)
    ColumnMoveBegin,           // OnColumnMoveBegin(column, accepted)
    ColumnMoved,               // OnColumnMoved(oldPosition, newPosition, accepted)
    ItemLClick,                // OnItemLClick(row, column, onText, onPicture)
    ItemLDoubleClick,          // OnItemLDoubleClick(row, column, onText, onPicture)
    ItemRClick,                // OnItemRClick(row, column, onText, onPicture)
    KeyPress,                  // OnKeyPress(keyCode)
    SetCursorStyle,            // OnSetCursorStyle(element, row, column, onPicture, onText, cursorStyle)
    AfterRowChanged,           // AfterRowChanged(row)
    GotFocus,                  // GotFocus()
};

struct ListViewEvent {
    ListViewEventKind kind = ListViewEventKind::GotFocus;
    int row = 0;
    int column = 0; // for ColumnMoved: the old position
    bool onText = false;
    bool onPicture = false;
    int x = 0;
    int y = 0;
    int width = 0;       // ColumnResize: the new width
    int newPosition = 0; // ColumnMoved
    int keyCode = 0;     // KeyPress: the platform's key code
    int element = 0;     // SetCursorStyle: 1 over a list item, 0 elsewhere
    int cursorStyle = 0; // SetCursorStyle: 0 for a mouse move, else the style asked for

    // "OnItemLClick" and so on.
    std::string_view name() const;
    // The arguments in the order of the name's comment above.
    std::vector<Value> arguments() const;
};

std::string_view listViewEventName(ListViewEventKind kind);

} // namespace kw::rt
