/*
 * Names the current list and reads cells of array lists and fields of the vendor row, answering a
 * missing row, column or field with false, 0 or nothing rather than an error.
 */
#include "management/order_lists/list_rows.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"
#include "runtime/value/text_case.h"

namespace kw::management {

using rt::Value;

OrderList currentOrderList(bool cursor)
{
    return {lists::currentListName(), lists::currentPointerName(), lists::currentCountName(), cursor};
}

Value cellOf(const OrderList& list, int row, int column)
{
    rt::ArrayValue& a = lists::listArray(list.name);
    // Rows and columns count from 1, and a one-dimensional array has column 1 only.
    if (row < 1 || row > a.rows() || column < 1 || (a.twoDimensional() ? column > a.cols() : column != 1))
        return Value::logical(false);
    return lists::arrayCell(a, row, column);
}

int arrayRowOf(const OrderList& list, const Value& value)
{
    rt::ArrayValue& a = lists::listArray(list.name);
    for (int i = 1; i <= a.size(); ++i) {
        const Value& cell = a.element(i);
        // Kinds are compared first, so a number never matches a text. Elements run row by row:
        // with 3 columns, element 8 gives (8 - 1) / 3 + 1 = row 3.
        if (cell.kind() == value.kind() && rt::equalValues(cell, value, rt::TextMatch::Identical))
            return a.twoDimensional() ? (i - 1) / a.cols() + 1 : i;
    }
    return 0;
}

std::optional<Value> vendorFieldValue(std::string_view field)
{
    (void)core::vendorField("v_id"); // opens the vendor table when it is not open
    rt::WorkArea& ven = rt::workAreas().at(core::kVendorArea);
    // Checked first because the field may be absent from this table.
    if (ven.table().fieldIndex(rt::upperAscii(field)) < 0)
        return std::nullopt;
    return ven.value(field);
}

std::string vendorFieldText(std::string_view field)
{
    const std::optional<Value> v = vendorFieldValue(field);
    return v && v->isCharacter() ? rt::trimmed(v->text()) : std::string();
}

} // namespace kw::management
