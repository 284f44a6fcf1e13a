/*
 * Searches the fields F1, F2 and so on of a list cursor for a text and can go on from an earlier
 * hit. The caller keeps the row of that hit, while its column and cursor name stay in a LastHit
 * held by the runtime. The remembered column is used only if cursor and row both agree with the
 * call; otherwise the search begins in column 1, below the caller's row.
 */
#include "management/order_lists/dollarfin2.h"
#include "runtime/value/text_trim.h"

#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

// The hit the next Find Again goes on from: its cursor, row and column.
struct LastHit {
    std::string cursor;
    int row = 0;
    int column = 1;
};
LastHit& lastHitState() { return rt::Runtime::current().service<LastHit>(); }

bool holdsText(const rt::TableFile& t, int field)
{
    const char type = t.fieldDef(field).type;
    return type == 'C' || type == 'V' || type == 'M';
}

} // namespace

bool dollarfin2(const std::string& cursorName, const Value& searchText, const std::string& columnMask, int& lastHit)
{
    if (!searchText.isCharacter())
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& c = lists::listCursor(cursorName);
    areas.select(areas.areaOf(cursorName));

    const std::string wanted = lists::upperText(rt::trimmed(searchText.text()));
    const std::string mask = rt::trimmed(columnMask);
    const int nc = lists::globalWhole("nc");
    // A column needs a mask character and a place within nc: mask 1011 with nc 3 searches F1 and
    // F3.
    const int columns = std::min(static_cast<int>(mask.size()), nc);
    const int rows = static_cast<int>(c.reccount());

    LastHit& state = lastHitState();
    const bool again = lastHit != 0;
    int startRow = 1;
    int startColumn = 1;
    if (again) {
        startColumn = state.cursor == cursorName && state.row == lastHit ? state.column : 1;
        startRow = lastHit + 1;
        // A hit in the last row finishes its column: after row 10 of 10 in F1, the search goes on
        // at row 1 of F2.
        if (lastHit >= rows) {
            startRow = 1;
            ++startColumn;
        }
    }

    const rt::TableFile& t = c.table();
    for (int col = startColumn; col <= columns; ++col) {
        const int field = t.fieldIndex("F" + std::to_string(col));
        if (mask[static_cast<size_t>(col - 1)] != '1' || field < 0 || !holdsText(t, field))
            continue;
        // Only the starting column begins part-way down. After a hit in row 4 of F1, F1 goes on at
        // row 5, and later columns begin at row 1.
        for (int r = col == startColumn ? startRow : 1; r <= rows; ++r) {
            c.go(static_cast<uint32_t>(r));
            const Value v = c.value(field);
            if (!v.isCharacter() || lists::upperText(v.text()).find(wanted) == std::string::npos)
                continue;
            lastHit = r;
            state = {cursorName, r, col};
            lists::setGlobalValue(lists::currentPointerName(), Value::numeric(r, 0));
            return true;
        }
    }
    if (again)
        lastHit = 0;
    else
        lists::setGlobalValue(lists::currentPointerName(), Value::numeric(0, 0));
    // Forgotten after a miss, so that the next search does not go on from an old column.
    state = {};
    return false;
}

} // namespace kw::management
