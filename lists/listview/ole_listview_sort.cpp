// Sorting an ole_listview, and the header events that block the next sort.
//
// The sorted column's header shows text and picture, picture 1 (ascending)
// or 2 (descending), in RGB(240,50,0); every other header text only,
// picture 1, in black. The header is the record of the sort: the next click
// reads its direction there.
#include "lists/listview/ole_listview.h"

#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/list_properties.h"
#include "lists/listview_setup/listview_ledger.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QColor>

#include <cstdlib>

namespace kw::lists {

namespace {

const QColor kSortedHeaderText(240, 50, 0);
constexpr int kDividerReach = 4; // pixels either side of a column boundary

// Cuts at commas, trims each part and leaves out empty ones, so "NAME, ,DATE," gives NAME and
// DATE, and an empty text gives no names.
std::vector<std::string> splitNames(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The test is <= so that a trailing comma, which puts start at text.size(), still takes one
    // more turn; substr at that position is legal and gives an empty part.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string name =
            trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!name.empty())
            out.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

} // namespace

// Resets every header, not just the one last sorted, so that once sortcolumn marks its own column
// no other still looks like the sorted one.
void ole_listview::clearcolumnheaders()
{
    for (int c = 1; c <= columnCount(); ++c) {
        rt::ListViewColumnHeader* h = column(c)->header();
        h->setContentType(rt::kContentText);
        h->setPictureIndex(kAscendingPicture);
        h->setForeColor(QColor(0, 0, 0));
    }
}

// Turns a column into the signed positions sort() takes, negative for descending. The column
// stands for itself unless the list has a property "_SortColumn_" plus its name that lists other
// columns: column 3 descending, with "A,B" at positions 5 and 2, gives {-5, -2}. The result is
// never empty, which sortcolumn relies on when it takes keys.front().
std::vector<int> ole_listview::sortKeys(int position, bool ascending)
{
    const int sign = ascending ? 1 : -1;
    const std::string name = rt::fromQString(column(position)->name());
    const std::string property = "_SortColumn_" + name;
    if (!rt::objectHasProperty(this, property))
        return {sign * position};
    const std::string value = listPropertyText(*this, property);
    std::vector<std::string> names = splitNames(value);
    const std::string shownName = "_SORTCOLUMN_" + rt::upperAscii(name);
    if (names.size() > static_cast<size_t>(kMaxSortKeys)) {
        configurationFault("The value (LVI.LV_VALUE) contained in property  \"" + shownName +
                               "\"  contains too many COLUMN NAMES.",
                           value);
        // Too many names are reported but do not stop the sort; the first kMaxSortKeys go on to be
        // looked up.
        names.resize(kMaxSortKeys);
    }
    std::vector<int> keys;
    bool failed = false;
    for (const std::string& n : names) {
        if (const int at = columnPosition(rt::toQString(n)); at > 0) {
            keys.push_back(sign * at);
            continue;
        }
        failed = true;
        configurationFault("Property  \"" + shownName + "\"  contains a COLUMN NAME (\"" + rt::upperAscii(n) +
                               "\") that does not exist.",
                           value);
    }
    if (keys.empty())
        return {sign * position};
    // One unknown name gives up the whole chain and keeps only the first column that was found:
    // "A,X,B" without a column X sorts by A alone.
    if (failed)
        keys.resize(1);
    return keys;
}

void ole_listview::sortcolumn(int position, bool onText, bool onPicture, int x, int y, bool ignoreClick,
                              bool ascendingWanted)
{
    (void)onText;
    (void)onPicture;
    (void)y;
    // Only a header click is blocked by a resize or move before it; the
    // set-up's sort (after every re-read) always runs.
    if (!ignoreClick && !allowSort_) {
        // The block holds back a single click: this one is used up and the next one sorts.
        allowSort_ = true;
        return;
    }
    if (position < 1 || position > columnCount())
        return;
    rt::ListViewColumn* c = column(position);
    if (!ignoreClick) {
        // A click close to a column boundary is meant for the divider, not for sorting. edge walks
        // the boundaries from the left, hidden columns adding nothing. With widths 100 and 80, a
        // click in column 2 at x = 103 is ignored (3 pixels from 100), while x = 110 sorts.
        int edge = 0;
        for (int i = 1; i <= position; ++i) {
            if (std::abs(x - edge) <= kDividerReach)
                return;
            edge += column(i)->isVisible() ? column(i)->width() : 0;
            if (std::abs(x - edge) <= kDividerReach)
                return;
        }
    }
    // Must be read before clearcolumnheaders wipes the mark. A click on an ascending column turns
    // it to descending; a descending or unmarked one becomes ascending.
    const bool sortedAscending =
        c->header()->contentType() == rt::kContentTextAndPicture && c->header()->pictureIndex() == kAscendingPicture;
    const bool ascending = ignoreClick ? ascendingWanted : !sortedAscending;

    clearcolumnheaders();
    c->header()->setContentType(rt::kContentTextAndPicture);
    c->header()->setPictureIndex(ascending ? kAscendingPicture : kDescendingPicture);
    c->header()->setForeColor(kSortedHeaderText);

    const std::vector<int> keys = sortKeys(position, ascending);
    // The set-up gets back the lock state it came with, while a click always ends unlocked and
    // visible.
    const bool wasLocked = locked();
    setLocked(true);
    sort(keys);
    // The first key can be another column than the one clicked, when a _SortColumn_ property names
    // it. Key presses follow that key, its sign removed, whereas sortColumn_ keeps the name of the
    // clicked column.
    setKeyPressColumn(std::abs(keys.front()));
    sortColumn_ = rt::fromQString(c->name());
    sortAscending_ = ascending;
    // Alternate rows take their colours by position, which the sort changed.
    if (rowCount() > 0)
        listview_ledger(*this, rowCount());
    if (ignoreClick) {
        setLocked(wasLocked);
    } else {
        setLocked(false);
        setVisible(true);
    }
    // The sort can move the highlighted row out of view, so it is brought back; with no highlight
    // the list shows its first row.
    if (rowCount() > 0)
        ensureRowVisible(highlightedRow() > 0 ? highlightedRow() : 1);
    if (!ignoreClick)
        setFocus();
}

// ---------------------------------------------------------------- header events

void ole_listview::OnHeaderLClick(int column, bool onText, bool onPicture, int x, int y)
{
    sortcolumn(column, onText, onPicture, x, y);
}

void ole_listview::OnHeaderLDoubleClick(int, bool, bool, int, int)
{
    rt::ui().setStatus("Left Double-Click");
    allowSort_ = false;
}

void ole_listview::OnHeaderDividerLDoubleClick(int position)
{
    if (rt::ListViewColumn* c = column(position); c && c->resizable())
        c->setWidth(-1);
    // Set even when there is no such column or it cannot be resized, so the next header click is
    // held back in either case.
    allowSort_ = false;
}

// These events only raise the flag that sortcolumn tests. As it is a bool, a run of resize events
// during one drag still costs a single click.
void ole_listview::OnColumnResize(int, int) { allowSort_ = false; }
void ole_listview::OnColumnMoveBegin(int, bool) { allowSort_ = false; }
void ole_listview::OnColumnMoved(int, int, bool) { allowSort_ = false; }

} // namespace kw::lists
