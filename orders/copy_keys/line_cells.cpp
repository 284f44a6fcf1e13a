/*
 * Takes size cells apart and puts them together on the working lines. A size cell is one text
 * field, a mark character followed by digits; markOf and quantityOf read the two parts and write
 * joins them again. Reads give an empty or zero value when the row is at the end or the field is
 * missing, and put then does nothing. noteRow and backToRow work as a pair through the global
 * zrecno, so code between them may move the row pointer.
 */
#include "orders/copy_keys/line_cells.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"

#include <cmath>
#include <cstdlib>

namespace kw::orders::cells {

using rt::Value;

std::vector<uint32_t> rowsOfText(const std::string& clause)
{
    rt::WorkArea& itt = selectWorkingLines();
    std::vector<uint32_t> rows;
    // A blank clause selects no rows here and is not handed to scanScope.
    if (textOf(Value::character(clause)).empty())
        return rows;
    // Only record numbers are gathered, so a caller can move the pointer and write cells while
    // walking the list.
    rt::scanRows(itt, rt::scanScope(clause), [&] {
        rows.push_back(itt.recno());
        return true;
    });
    return rows;
}

std::vector<uint32_t> rowsOf(const char* clauseGlobal)
{
    const Value clause = core::globalValue(clauseGlobal);
    return clause.isCharacter() ? rowsOfText(clause.text()) : std::vector<uint32_t>{};
}

bool has(const rt::WorkArea& itt, const std::string& field) { return itt.table().fieldIndex(field) >= 0; }

std::string text(rt::WorkArea& itt, const std::string& field)
{
    if (itt.eof() || !has(itt, field))
        return {};
    const Value v = itt.value(field);
    return v.isCharacter() ? v.text() : std::string();
}

double number(rt::WorkArea& itt, const std::string& field)
{
    if (itt.eof() || !has(itt, field))
        return 0;
    const Value v = itt.value(field);
    return v.isNumber() ? v.number() : 0;
}

void put(rt::WorkArea& itt, const std::string& field, const Value& v)
{
    if (!itt.eof() && has(itt, field))
        itt.replace(field, v);
}

std::string markOf(rt::WorkArea& itt, int size)
{
    const std::string t = text(itt, sizeCell(size));
    return t.empty() ? std::string(" ") : t.substr(0, 1);
}

long long quantityOf(rt::WorkArea& itt, int size)
{
    return static_cast<long long>(std::trunc(cellQuantity(Value::character(text(itt, sizeCell(size))))));
}

// Mark X with 12 gives "X12", an empty mark with 12 gives " 12", and a quantity of 0 or below
// leaves the mark alone.
void write(rt::WorkArea& itt, int size, const std::string& mark, long long quantity)
{
    const std::string m = mark.empty() ? std::string(" ") : mark.substr(0, 1);
    put(itt, sizeCell(size), Value::character(quantity > 0 ? m + std::to_string(quantity) : m));
}

std::string vendorMark(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return {};
    const Value v = core::vendorField(field);
    return v.isCharacter() && !v.text().empty() ? v.text().substr(0, 1) : std::string();
}

void noteRow(rt::WorkArea& itt)
{
    // At the end of the table zrecno becomes 0, which backToRow takes as no row to go to, and the
    // three keys keep their previous values.
    core::setGlobal("zrecno", Value::numeric(itt.eof() ? 0 : itt.recno(), 0));
    for (const char* key : {"g_id", "z_id", "zsex"})
        if (!itt.eof() && has(itt, key))
            core::setGlobal(key, itt.value(key));
}

rt::WorkArea& backToRow()
{
    rt::WorkArea& itt = selectWorkingLines();
    const int r = wholeGlobal("zrecno");
    if (r >= 1 && static_cast<uint32_t>(r) <= itt.reccount())
        itt.go(static_cast<uint32_t>(r));
    itt.refreshRelations();
    return itt;
}

int wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

} // namespace kw::orders::cells
