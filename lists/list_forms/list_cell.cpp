/*
 * Fetches one cell as text, either from the list array or from a cursor by visiting the row's
 * record, reading the field and going back.
 */
#include "lists/list_forms/list_cell.h"

#include "classes/base_controls/lst_base.h"
#include "lists/list_forms/list_values.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_area.h"

namespace kw::lists {

std::string listCell(const std::string& list, bool cursor, const classes::lst_base& box, int row, int column)
{
    if (row < 1 || column < 1)
        return {};
    if (!cursor)
        return cellText(listArray(list), row, column);
    rt::WorkArea& c = listCursor(list);
    const uint32_t record = box.recordOf(row);
    const int field = c.fieldIndex("f" + std::to_string(column));
    // Tested before the cursor moves, so a row without a record or a missing field leaves it
    // untouched.
    if (record == 0 || field < 0)
        return {};
    const uint32_t was = c.recno();
    const bool wasEof = c.eof();
    c.go(record);
    const std::string text = valueText(c.value(field));
    // End of file is put back by its own call; otherwise the old record is revisited only when its
    // number still lies within the table.
    if (wasEof)
        c.goEof();
    else if (was >= 1 && was <= c.reccount())
        c.go(was);
    return text;
}

} // namespace kw::lists
