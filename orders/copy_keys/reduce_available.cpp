/*
 * Finds cells whose mark says the quantity cannot be delivered, and cuts them back. toReduce is
 * the shared test for the count and for the cut. From the grid, qty_2avl counts and asks first,
 * then works block by block and runs the column, row and subtotal procedures after each; otherwise
 * it sends a single scope through qty_scan. qty_scan takes its rows from the global scanner, which
 * has to be set before the call. Both ways then run ordertotal, and the grid way returns to the
 * row it started on.
 */
#include "orders/copy_keys/reduce_available.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/copy_keys/line_cells.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"

#include <algorithm>

namespace kw::orders {

using rt::Value;
using namespace cells;

namespace {

constexpr const char* kBlockList = "_R7715MNGR";

// A mark the vendor has not set is empty and matches nothing. The vnotenf mark counts even without
// a quantity, the other two only with one above 0: with X as the no-size mark, X3 is reduced and X
// is not.
bool toReduce(rt::WorkArea& itt, int size)
{
    const std::string mark = markOf(itt, size);
    const std::string tooMany = vendorMark("vnotenf"), noSize = vendorMark("vnosize"),
                      notAvailable = vendorMark("vnotavl");
    if (!tooMany.empty() && mark == tooMany)
        return true;
    return ((!noSize.empty() && mark == noSize) || (!notAvailable.empty() && mark == notAvailable)) &&
           quantityOf(itt, size) > 0;
}

void back(uint32_t row, bool atEnd)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (atEnd || row == 0 || row > itt.reccount())
        itt.goEof();
    else
        itt.go(row);
}

// An element whose lookup raises a runtime error gives an empty value instead of stopping the
// reduction.
Value element(const char* array, int row, int col)
{
    try {
        return core::programRuntime().globals.element(array, row, col);
    } catch (const rt::RuntimeError&) {
        return Value();
    }
}

bool same(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    return textOf(a) == textOf(b);
}

} // namespace

// Leaves the table at its end, so qty_2avl notes its row before calling.
int cellsToReduce()
{
    rt::WorkArea& itt = selectWorkingLines();
    int count = 0;
    for (itt.goTop(); !itt.eof(); itt.skip(1)) {
        if (textOf(itt.value("zord")) != kItemRow)
            continue;
        itt.refreshRelations();
        const int sizes = sizesOfRow(itt);
        for (int i = 1; i <= sizes; ++i)
            count += toReduce(itt, i);
    }
    return count;
}

void qty_scan()
{
    const std::string hook = core::ven_lib("qty_scan2");
    const std::string noSize = vendorMark("vnosize"), notAvailable = vendorMark("vnotavl");
    for (uint32_t r : rowsOf("scanner")) {
        rt::WorkArea& itt = selectWorkingLines();
        itt.go(r);
        itt.refreshRelations();
        const int sizes = sizesOfRow(itt);
        for (int i = 1; i <= sizes; ++i) {
            rt::WorkArea& row = selectWorkingLines();
            // A hook may have moved the row or the selected area, so each cell starts again from
            // record r.
            row.go(r);
            if (!toReduce(row, i))
                continue;
            const std::string n = std::to_string(i);
            if (!hook.empty()) {
                core::setGlobal("nz", Value::character("nz" + n));
                core::setGlobal("wz", Value::character("wz" + n));
                std::vector<Value> none;
                core::runHookAnswer(hook, none);
                continue;
            }
            // With wz at 4, a cell of 7 becomes 4 and a cell of 2 stays 2; with wz at 0 or below
            // only the not-available mark remains. A no-size cell loses its quantity whatever wz
            // holds.
            const long long available = static_cast<long long>(number(row, "wz" + n));
            if (!noSize.empty() && markOf(row, i) == noSize)
                write(row, i, noSize, 0);
            else if (available <= 0)
                write(row, i, notAvailable, 0);
            else
                write(row, i, " ", std::min(available, quantityOf(row, i)));
        }
    }
}

void qty_2avl(bool fromGrid)
{
    rt::WorkArea& itt = selectWorkingLines();
    const uint32_t noted = itt.recno();
    const bool atEnd = itt.eof();
    if (fromGrid) {
        core::waitwin("_01V0K4QCT");
        const int count = cellsToReduce();
        core::clearWait();
        if (count == 0) {
            core::messbox("_01V0WTONB");
            back(noted, atEnd);
            return;
        }
        core::setGlobal("gncellstoreduce", Value::numeric(count, 0));
        const bool yes = core::messbox("_01V0X1NW3", Value::numeric(count, 0)) == 6;
        core::setGlobal("oc", Value::numeric(yes ? 1 : 2, 0));
        if (!yes) {
            back(noted, atEnd);
            return;
        }
    }
    rt::workAreas().select(core::kWorkingLinesArea);
    core::waitwin("_01V0JFS1T");
    if (fromGrid) {
        core::callProcedure("makearray", {Value::character(kBlockList)});
        const int blocks = wholeGlobal("nogzz");
        for (int b = 1; b <= blocks; ++b) {
            const Value g = element("xxgzz", b, 1), z = element("xxgzz", b, 2), sex = element("xxgzz", b, 3);
            rt::WorkArea& lines = selectWorkingLines();
            uint32_t first = 0;
            // The skip runs once more after a match, so the pointer stands past the found row and
            // first is needed to go back to it.
            for (lines.goTop(); !lines.eof() && first == 0; lines.skip(1))
                if (textOf(lines.value("zord")) == kItemRow && textOf(lines.value("g_id")) == textOf(g) &&
                    textOf(lines.value("z_id")) == textOf(z) && same(lines.value("zsex"), sex))
                    first = lines.recno();
            if (first == 0)
                continue;
            lines.go(first);
            lines.refreshRelations();
            // Sets zrecno, the row backToRow returns to after the scan and before each column
            // total.
            noteRow(lines);
            core::callProcedure("ivscanner", {Value::numeric(2, 0)});
            qty_scan();
            rt::WorkArea& row = backToRow();
            const int sizes = sizesOfRow(row);
            for (int i = 1; i <= sizes; ++i) {
                backToRow();
                core::callProcedure("ivcoltu", {Value::numeric(i, 0)});
            }
            backToRow();
            core::callProcedure("ivrowtu");
            core::callProcedure("ivsubtu");
        }
        core::programRuntime().globals.release("xxgzz");
    } else {
        // One scope replaces the block loop here, and nothing is counted or asked beforehand.
        core::setGlobal("scanner", Value::character("FOR itt.zord='2'"));
        qty_scan();
        selectWorkingLines().goTop();
        core::callProcedure("ivrowtu");
    }
    core::setGlobal("o_qtyxavl", Value::logical(false));
    core::callProcedure("ordertotal");
    if (fromGrid) {
        // The starting row is restored first, so itemupdown runs from there and not from wherever
        // the totals left the table.
        back(noted, atEnd);
        core::callProcedure("itemupdown");
    }
    core::clearWait();
}

} // namespace kw::orders
