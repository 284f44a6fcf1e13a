/*
 * Decides whether a date cell may be entered by mapping its number to a column, then testing
 * order, table and row in turn; dateCellField alone ties numbers to columns.
 */
#include "editions/qel/programs/date_cells.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

std::string dateCellField(int n) { return n == 1 ? "dtl_sdate" : ""; }

bool dateCellEditable(int n)
{
    const std::string field = dateCellField(n);
    if (field.empty() || !core::globalFlag("o_notsent"))
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea))
        return false;
    const rt::WorkArea& lines = areas.at(core::kWorkingLinesArea);
    // The end-of-table test comes first, so no field is read where there is no row.
    return !lines.eof() && hasField(lines, field) && fieldText(lines, "zord") == "2";
}

void registerDateCells(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxIWDQel", [](rt::ProcedureCall& c) {
        const Value& n = c.arg(0);
        // A fraction is cut off, so 1.9 asks for cell 1; a non-number is refused.
        return Value::logical(n.isNumber() && dateCellEditable(static_cast<int>(n.number())));
    });
}

} // namespace kw::editions::qel
