// The shortcut menus of an ole_listview: one for a check-box cell, one for
// any other cell, and one for the column headers.
#include "lists/listview/ole_listview.h"

#include "lists/listview_setup/definition_text.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"

namespace kw::lists {

namespace {

rt::PopupItem item(std::string prompt, bool bold = false, bool enabled = true)
{
    rt::PopupItem i;
    i.prompt = std::move(prompt);
    i.bold = bold;
    i.enabled = enabled;
    return i;
}

// A separator takes up a position in the popup like any item, which is why the choices handled
// below skip numbers.
rt::PopupItem separator()
{
    rt::PopupItem i;
    i.separator = true;
    i.enabled = false;
    return i;
}

} // namespace

// popupMenu answers with the position of the chosen item, counted from 1 with separators included:
// in the check-box menu Open is 1, the separator 2 and Check 3. Adding or moving an item therefore
// means renumbering the cases of its switch.
void ole_listview::itemMenu(int row, int column)
{
    if (isCheckBox(row, column)) {
        const std::vector<rt::PopupItem> items{
            item("\\<Open", true),
            separator(),
            item("\\<Check"),
            item("\\<Uncheck"),
            separator(),
            item("Check \\<All"),
            item("Uncheck A\\<ll"),
            separator(),
            item(checkRangeStart_ == 0 ? "Check Range \\<Start" : "Check Range \\<End"),
            item(uncheckRangeStart_ == 0 ? "Uncheck Range \\<Start" : "Uncheck Range \\<End"),
        };
        switch (rt::ui().popupMenu(items)) {
        // Open runs the double-click event itself, so its test for disabled rows and the list's
        // own command text apply here too.
        case 1: OnItemLDoubleClick(row, column, false, false); break;
        case 3: checker(row, column, true); break;
        case 4: checker(row, column, false); break;
        // Row 0 stands for the whole column instead of a single row.
        case 6: checker(0, column, true); break;
        case 7: checker(0, column, false); break;
        // Start and End are the same choice: the prompt follows the range start kept in the list,
        // 0 meaning none yet, and checkrange gets the clicked row either way. Checking and
        // unchecking keep separate starts.
        case 9: checkrange(true, row, column); break;
        case 10: checkrange(false, row, column); break;
        default: break;
        }
        return;
    }
    const std::vector<rt::PopupItem> items{
        item("\\<Open", true),
        separator(),
        item("\\<Filter To  " + trimmed(cellText(row, column)), true),
        separator(),
        item("Filter By  \\<CHECKING...", true),
        separator(),
        item("Turn Off  \\<LAST Filter"),
        separator(),
        item("Turn Off  \\<ALL Filters"),
    };
    switch (rt::ui().popupMenu(items)) {
    case 1: OnItemLDoubleClick(row, column, false, false); break;
    case 3: setfilterto(row, column); break;
    case 5: filterbytagging(row, column); break;
    // False takes off the newest condition only, true all of the user's conditions; the data's own
    // filter stays in both cases.
    case 7: turnofflastfilter(false); break;
    case 9: turnofflastfilter(true); break;
    default: break;
    }
}

void ole_listview::OnHeaderRClick(int column, bool, bool, int, int) { headerMenu(column); }

void ole_listview::headerMenu(int column)
{
    if (column < 1 || column > columnCount())
        return;
    // The first row's cell decides for the whole column. An empty list gets the filter menu
    // instead, so filters that let no row through can still be turned off from the header.
    if (rowCount() > 0 && isCheckBox(1, column)) {
        // Items that need a row are shown disabled rather than left out, which keeps Check All and
        // Uncheck All at 6 and 7 as in the cell menu.
        const std::vector<rt::PopupItem> items{
            item("\\<Open", true, false),     separator(), item("\\<Check", false, false),
            item("\\<Uncheck", false, false), separator(), item("Check \\<All"),
            item("Uncheck A\\<ll"),
        };
        switch (rt::ui().popupMenu(items)) {
        case 6: checker(0, column, true); break;
        case 7: checker(0, column, false); break;
        default: break;
        }
        return;
    }
    const std::vector<rt::PopupItem> items{
        item("\\<Open", true, false),
        separator(),
        item("\\<Filter To", true, false),
        separator(),
        item("Filter By  \\<TAGGING...", false, false),
        separator(),
        item("Turn Off  \\<LAST Filter"),
        separator(),
        item("Turn Off  \\<ALL Filters"),
    };
    // Only 7 and 9 are enabled here; they act on the list's filters as a whole, so the column is
    // not passed on.
    switch (rt::ui().popupMenu(items)) {
    case 7: turnofflastfilter(false); break;
    case 9: turnofflastfilter(true); break;
    default: break;
    }
}

} // namespace kw::lists
