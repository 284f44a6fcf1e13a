/*
 * Refreshes the availability figures, applies the availability rules to the working lines and
 * records in o_qtyxavl whether any cells are left to reduce. The three steps build on each other
 * and keep this order. The row the working lines stood on is noted before and restored after them.
 * Without o_notsent nothing is touched.
 */
#include "editions/qel/programs/availability_rules.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/hook_library/row_values.h"
#include "orders/copy_keys/reduce_available.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

bool applyAvailabilityRules(bool)
{
    if (!core::globalFlag("o_notsent"))
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = workingLines();
    // Kept apart from the record number, because the end of the table is a position without a row
    // to go back to.
    const bool atEnd = itt.eof();
    const uint32_t line = itt.recno();
    callHook("AVL_RECS");
    core::callProcedure("avitemt", {Value::logical(false), Value::logical(false)});
    core::setGlobal("o_qtyxavl", Value::logical(orders::cellsToReduce() > 0));
    areas.select(core::kWorkingLinesArea);
    // The rules may leave fewer rows than before; a line number beyond the last one goes to the
    // end of the table.
    if (atEnd || line == 0 || line > itt.reccount())
        itt.goEof();
    else
        itt.go(line);
    itt.refreshRelations();
    return true;
}

void registerAvailabilityRules(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxqxaQel", [](rt::ProcedureCall& c) {
        const bool fromHeader = c.passed() > 0 && c.arg(0).isLogical() && c.arg(0).logical();
        return Value::logical(applyAvailabilityRules(fromHeader));
    });
}

} // namespace kw::editions::qel
