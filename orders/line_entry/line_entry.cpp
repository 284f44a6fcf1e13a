/*
 * Runs the line-entry screen around a snapshot of the working lines. lin_edit takes the copy,
 * opens the screen and then reads two globals: saveitemt says whether anything changed, and oc
 * whether it ended with OK. From these it saves the lines, puts the copy back or leaves them
 * alone. keepLinesAsTheyAre renews the same copy while the screen is still open. The logo
 * functions hand their arguments on to vendor hooks.
 */
#include "orders/line_entry/line_entry.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/vendor_screen.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"

#include <utility>
#include <vector>

namespace kw::orders {

using rt::Value;

namespace {

// The working lines as a Cancel of line entry leaves them: every row with
// every field and its deleted mark.
struct LineCopy {
    std::vector<std::pair<std::vector<Value>, bool>> rows;
    bool taken = false;
};

LineCopy& copy() { return rt::Runtime::current().service<LineCopy>(); }

void take()
{
    rt::WorkArea& itt = workingLines();
    LineCopy& c = copy();
    c.rows.clear();
    const int fields = itt.table().fieldCount();
    // The loop below moves the record pointer, so the position and the end-of-file state are noted
    // first and restored after it.
    const uint32_t at = itt.recno();
    const bool atEnd = itt.eof();
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        std::vector<Value> values;
        values.reserve(static_cast<size_t>(fields));
        for (int i = 0; i < fields; ++i) {
            Value v = itt.value(i);
            v.own();
            values.push_back(std::move(v));
        }
        c.rows.emplace_back(std::move(values), itt.deleted());
    }
    c.taken = true;
    if (atEnd || at == 0 || at > itt.reccount())
        itt.goEof();
    else
        itt.go(at);
}

void putBack()
{
    LineCopy& c = copy();
    // Without a copy there is nothing to rebuild from, and the zap below would leave the working
    // lines empty.
    if (!c.taken)
        return;
    rt::WorkArea& itt = selectWorkingLines();
    // Rows go back in the order they were copied, so the third row copied is the third appended.
    // The deleted mark is set after the values are in place.
    itt.zap();
    for (const auto& [values, deleted] : c.rows) {
        itt.appendBlank();
        std::vector<std::pair<int, Value>> row;
        row.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            row.emplace_back(static_cast<int>(i), values[i]);
        itt.replace(row);
        if (deleted)
            itt.setDeleted(true);
    }
    itt.flush();
    itt.goTop();
}

bool flag(const char* name) { return core::globalFlag(name); }

} // namespace

void keepLinesAsTheyAre() { take(); }

void lin_edit()
{
    core::waitwin("_01V0K4QCT");
    core::setmess("_01U0L5OKD");
    // Cleared before the screen runs, so that a true left by earlier work is not taken for a
    // change made here.
    core::setGlobal("saveitemt", Value::logical(false));
    take();
    core::runVenscreen(core::venscreen("lin"));
    if (flag("saveitemt")) {
        // An oc that is missing or not a number counts as not OK and leads to putBack.
        const Value oc = core::globalValue("oc");
        if (oc.isNumber() && oc.number() == 1) {
            itemtsave(true, true, true);
            core::runVendorHook("qty_xavl");
            // The edition's availability rules may have changed quantities:
            // the header is totalled again with the lines it is saved with.
            itemtsave(false, true, true);
        } else {
            // Everything the screen changed goes, quantities and options of
            // the lines that were there included.
            putBack();
        }
        core::callProcedure("ordertotal");
    }
    // Frees the rows and resets taken, so a later putBack without a new take does nothing.
    copy() = LineCopy{};
    core::clearWait();
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

void logomake() { core::runVendorHook("emb_make"); }

void logoclean(int firstRow, int lastRow)
{
    std::vector<Value> rows{Value::numeric(firstRow, 0), Value::numeric(lastRow, 0)};
    core::runVendorHook("emb_clean", rows);
}

void logosave(bool clone)
{
    std::vector<Value> args{Value::logical(clone)};
    core::runVendorHook("emb_save", args);
}

} // namespace kw::orders
