/*
 * Deletes the record behind the current row of an array list and keeps the array, its count and
 * its pointer in step without rebuilding the list. The record is marked deleted first; then the
 * rows below move up, the array shrinks and the globals are rewritten.
 */
#include "comm/lookups/list_row_delete.h"

#include "comm/lookups/list_settings.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

#include <algorithm>

namespace kw::comm {

using rt::Value;

void delarrow(std::string_view id)
{
    const ListSettings list = openListSettings(id);
    if (list.intoCursor)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "delarrow deletes from array lists; the list " + std::string(id) + " is a cursor.");
    rt::ArrayValue& a = core::programRuntime().globals.array(list.name);
    const int row = wholeGlobal(list.pointer);
    if (row <= 0 || row > a.rows() || a.cols() < 2)
        return;
    const Value& recordNumber = a.at(row, 2);
    if (!recordNumber.isNumber() || rt::wholeNumber(recordNumber.number()) <= 0)
        return;

    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& source = areas.at(list.workArea);
    areas.select(list.workArea);
    source.go(static_cast<uint32_t>(rt::wholeNumber(recordNumber.number())));
    source.setDeleted(true);

    const int cols = a.cols();
    // Copying from the top down reads each row before it is overwritten: deleting row 2 of 4
    // copies 3 to 2, then 4 to 3, and the spare last row is dropped by redimension.
    for (int r = row; r < a.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            a.at(r, c) = a.at(r + 1, c);
    const int count = std::max(wholeGlobal(list.count) - 1, 0);
    if (count == 0) {
        a.redimension(1, cols);
        a.fill(Value::logical(false));
        a.at(1, 1) = Value::character(" ");
        a.at(1, 2) = Value::numeric(0, 0);
        if (cols >= 3)
            a.at(1, 3) = Value::character(" ");
    } else {
        // Rows the count leaves out (a blank first row) stay.
        a.redimension(std::max(a.rows() - 1, count), cols);
    }
    core::setGlobal(list.count, Value::numeric(count, 0));
    // Deleting row 5 of 5 moves the pointer to 4; emptying the list moves it to 0, so no row is
    // current.
    if (row > count)
        core::setGlobal(list.pointer, Value::numeric(count, 0));
}

} // namespace kw::comm
