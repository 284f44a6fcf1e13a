/*
 * Looks for a text in a list array, a list cursor, a grid or a list view and, on a hit, moves that
 * control to the row found. An array is searched through dollarfind, which leaves the row in the
 * current list's pointer global, while the cursor and grid searches walk the very work area the
 * control shows and therefore put its record back after a miss. Callers pass the search text in
 * upper case, because the comparisons made here convert only the text searched.
 */
#include "lists/find/find_search.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/list_box.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/list_search.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

namespace kw::lists {

using rt::Value;

namespace {

bool contains(const std::string& text, const std::string& upperSearch)
{
    return upperText(text).find(upperSearch) != std::string::npos;
}

// The list's highlighted row becomes the row, then its change handling
// runs, so the screen follows (status text, picture, wait window).
void moveList(QObject* list, int row)
{
    rt::setObjectProperty(list, "ListIndex", Value::numeric(row, 0));
    // A control without InteractiveChange is only moved, with nothing run afterwards.
    if (rt::objectHasMethod(list, "InteractiveChange")) {
        std::vector<Value> none;
        rt::callObjectMethod(list, "InteractiveChange", none);
    }
}

} // namespace

int findAgainElement(const std::string& arrayName, int row)
{
    rt::ArrayValue& a = listArray(arrayName);
    const int width = a.twoDimensional() ? a.cols() : 1;
    if (row < 1)
        return 0;
    // Elements run row by row: with 3 columns, row 2 begins at (2 - 1) * 3 + 1 = 4. In an array of
    // 9 elements row 3 begins at 7, and 7 + 3 = 10 is past the end, so the last row answers 0.
    const int element = (row - 1) * width + 1;
    return element + width > a.size() ? 0 : element;
}

bool findInListArray(QObject* list, const std::string& definitionId, const std::string& upper, const std::string& mask,
                     int startElement)
{
    int element = startElement;
    if (!dollarfind(definitionId, upper, mask, element))
        return false;
    // The row comes from the pointer global, since element counts array elements and not rows.
    moveList(list, globalWhole(currentPointerName()));
    return true;
}

bool findInListCursor(QObject* list, const std::string& alias, const std::string& upper, bool again)
{
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(alias);
    rt::WorkArea& c = areas.current();
    // End of file is remembered apart from the record number, so that a miss can restore it with
    // goEof().
    const bool wasEof = c.eof();
    const uint32_t was = c.recno();
    int counter = 1;
    if (again) {
        // The counter keeps step with the records: from record 4 the skip leads to record 5,
        // counted as 5. At end of file nothing is skipped and the loop ends at once.
        counter = static_cast<int>(c.recno()) + 1;
        if (!c.eof())
            c.skip(1);
    } else {
        c.goTop();
    }
    const int f1 = c.fieldIndex("f1");
    for (; !c.eof(); c.skip(1), ++counter) {
        const Value v = c.value(f1);
        if (!v.isCharacter() || !contains(v.text(), upper))
            continue;
        // The counter is the row only while rows and records run in step. A ListBox knows the
        // record behind each row, so its answer replaces the counter.
        int row = counter;
        if (auto* box = qobject_cast<classes::ListBox*>(list))
            for (int r = 1; r <= box->listCount(); ++r)
                if (box->recordOf(r) == c.recno())
                    row = r;
        moveList(list, row);
        return true;
    }
    // The cursor stays on the row the list shows.
    if (wasEof)
        c.goEof();
    else
        c.go(was);
    return false;
}

bool findInGrid(classes::grd_base* grid, const std::string& upper)
{
    const int n = grid->workArea();
    if (n == 0 || grid->rowCount() == 0)
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(n);
    rt::WorkArea& a = areas.at(n);
    const int startRow = std::max(1, grid->activeRow());
    const int startCol = grid->activeColumn();
    const uint32_t was = a.eof() ? 0 : a.recno();
    std::vector<rt::CompiledExpr> sources;
    for (int c = 1; c <= grid->gridColumns(); ++c) {
        // A column without a source still gets an entry, so that column c stays at index c - 1.
        const std::string s = rt::fromQString(grid->column(c)->controlSource().trimmed());
        sources.push_back(a.compile(s.empty() ? std::string("''") : s));
    }
    for (int row = startRow; row <= grid->rowCount(); ++row) {
        a.go(grid->recordAt(row));
        // With row 5, column 2 active, row 5 is searched from column 3 and row 6 from column 1, so
        // a repeated search gets past its last hit.
        for (int col = row == startRow ? startCol + 1 : 1; col <= grid->gridColumns(); ++col) {
            const Value v = a.evaluate(sources[static_cast<size_t>(col - 1)]);
            if (v.isObject() || v.isArray())
                continue;
            if (contains(v.isCharacter() ? v.text() : rt::valueText(v, rt::settings()), upper)) {
                grid->ActivateCell(row, col);
                return true;
            }
        }
    }
    // The record goes back first, then the cell that was active.
    if (was != 0)
        a.go(was);
    grid->ActivateCell(startRow, std::max(1, startCol));
    return false;
}

bool findInListView(rt::ListView* list, const std::string& upper, int startRow, bool again)
{
    // Find from row 1 looks at row 1 itself; Find Again from row 4 begins at row 5.
    const int first = std::max(1, again ? startRow + 1 : startRow);
    for (int row = first; row <= list->rowCount(); ++row)
        for (int col = 1; col <= list->columnCount(); ++col)
            if (contains(list->cellText(row, col), upper)) {
                list->setHighlightedRow(row);
                list->ensureRowVisible(row);
                list->setFocus(Qt::OtherFocusReason);
                return true;
            }
    return false;
}

} // namespace kw::lists
