/*
 * Settles a size-run cell as the cursor leaves it. Both programs answer true, so a customization
 * text that may not stay is not rejected but overwritten in the current working row. For date
 * cells the work is handed to dateflds, with no use of the cell number.
 */
#include "editions/qel/programs/size_run_cell_checks.h"

#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

bool plainItem(const rt::WorkArea& itt)
{
    return fieldText(itt, "ZORD") == "2" && fieldText(itt, "SCL_ZORD") != "2";
}

// A missing or non-numeric argument gives 0, and the customization check does nothing for a number
// that has no ITT_EMB field.
int cellOf(const rt::ProcedureCall& c)
{
    return c.passed() > 0 && c.arg(0).isNumber() ? static_cast<int>(c.arg(0).number()) : 0;
}

} // namespace

void leaveCustomizationCell(int n)
{
    rt::WorkArea& itt = workingLines();
    const std::string field = "ITT_EMB" + std::to_string(n);
    if (!hasField(itt, field) || itt.eof() || core::globalFlag("fkey45"))
        return;
    if (!core::globalFlag("o_notsent") || !plainItem(itt)) {
        // The entry value is written back only if emb_when holds a text; otherwise the cell stays
        // as it is.
        const Value atEntry = core::globalValue("emb_when");
        if (atEntry.isCharacter())
            setField(itt, field, atEntry);
        return;
    }
    setField(itt, field, Value::character(rt::lowerAscii(rt::trimmed(fieldValue(itt, field).text()))));
}

void leaveDateCell(int)
{
    core::callProcedure("dateflds", {Value::character("")});
}

void registerSizeRunCellChecks(rt::ProcedureRegistry& r)
{
    r.addProgram("xxIvEQel", [](rt::ProcedureCall& c) {
        leaveCustomizationCell(cellOf(c));
        return Value::logical(true);
    });
    r.addProgram("xxIvDQel", [](rt::ProcedureCall& c) {
        leaveDateCell(cellOf(c));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
