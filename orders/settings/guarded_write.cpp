/*
 * Writes global values back into the selected table's current record after up to two key checks,
 * and closes a work area on request. gather_mvm notes the area and record, runs the guards that
 * apply, puts the position back and only then writes or refuses.
 */
#include "orders/settings/guarded_write.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

namespace kw::orders {

using rt::Value;

namespace {

bool customerGuarded(int area)
{
    return area == core::kCustomerArea || area == core::kHeaderArea || area == core::kUniqueCustomersArea;
}

bool orderGuarded(int area)
{
    return area == core::kHeaderArea || area == core::kEmbroideryArea || area == core::kWorkingLinesArea ||
           area == core::kDropShipArea || area == core::kGatOrderArea;
}

// The key guard's answer: anything but false lets the write go on.
bool guard(int host, const char* prefix, std::string_view program)
{
    const Value answer = core::callProcedure(
        "gather_tst", {Value::numeric(host, 0), Value::character(prefix), Value::character(std::string(program))});
    return !(answer.isLogical() && !answer.logical());
}

} // namespace

bool gather_mvm(std::string_view callingProgram)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.selected();
    rt::WorkArea& target = areas.at(area);
    // Noted before the guards run, because a procedure called by name can move the pointer or
    // select another area.
    const uint32_t record = target.recno();
    bool allowed = true;
    if (customerGuarded(area) || orderGuarded(area)) {
        core::setPublic("gather_wa", Value::numeric(area, 0));
        if (customerGuarded(area))
            allowed = guard(core::kCustomerArea, "n", callingProgram) && allowed;
        // The header area belongs to both groups and is checked twice. The call stands before the
        // &&, so this guard runs even when the first one refused.
        if (orderGuarded(area))
            allowed = guard(core::kHeaderArea, "o", callingProgram) && allowed;
        areas.select(area);
    }
    rt::WorkArea& w = areas.at(area);
    // The pointer goes back for a refused write too; a record number outside 1 to reccount is not
    // visited.
    if (record >= 1 && record <= w.reccount() && (w.recno() != record || w.eof()))
        w.go(record);
    if (!allowed)
        return false;
    rt::gatherMemvar(w, core::programRuntime().globals, true);
    w.flush();
    return true;
}

void okclose(int workArea, bool close)
{
    if (close)
        rt::workAreas().close(workArea);
}

} // namespace kw::orders
