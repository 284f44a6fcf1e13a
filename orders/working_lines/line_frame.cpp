/*
 * Frames the item rows already in the working table and brings the whole into display order.
 * itemtmakeb drives the run: it gets the block list, has the total rows appended, sends each list
 * row through addBlock and has the totals filled last. Rows are appended as they come and fall
 * into place only when the display tag is set at the end. The hooks and named procedures get the
 * block's keys through private variables and may move the cursor, so the table is selected again,
 * and where needed the row, around them.
 */
#include "orders/working_lines/line_frame.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/built/list_build.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace kw::orders {

using rt::Value;

namespace {

// The answers of the block hooks, asked once per build.
struct BlockHooks {
    // An empty answer means there is nothing to run at that step. itemtmakeb asks once and hands
    // the same answers to every block, while itt_add and itt_addblock ask at each call.
    std::string gender, label, subtotal, separator, upcharge;
    static BlockHooks ask()
    {
        return {core::ven_lib("itt_addgnd"), core::ven_lib("itt_add1"), core::ven_lib("itt_add3"),
                core::ven_lib("itt_add6"), core::ven_lib("itt_addupc")};
    }
};

void runAnswer(const std::string& answer)
{
    if (answer.empty())
        return;
    std::vector<Value> none;
    core::runHookAnswer(answer, none);
}

rt::Globals& globals() { return core::programRuntime().globals; }

// The frame row just appended: its own id and the block's keys.
uint32_t appendFrameRow(rt::WorkArea& itt, const char* kind, const Value& gender, const Value& groupKey,
                        const Value& groupNames, const Value& scaleKey)
{
    const uint32_t row = itt.appendBlank();
    itt.replace({{itt.fieldIndex("i_id"), Value::character(frameRowId())},
                 {itt.fieldIndex("gnames"), groupNames},
                 {itt.fieldIndex("g_id"), groupKey},
                 {itt.fieldIndex("z_id"), scaleKey},
                 {itt.fieldIndex("zsex"), gender},
                 {itt.fieldIndex("zord"), Value::character(kind)}});
    // Callers keep this record number, because a hook run afterwards may leave the cursor
    // elsewhere; backTo takes it to return.
    return row;
}

// A hook may move off the row or select another table: back to it.
rt::WorkArea& backTo(uint32_t row)
{
    rt::WorkArea& itt = selectWorkingLines();
    itt.go(row);
    return itt;
}

// Cuts toward zero, so 7.9 gives 7 and -1.5 gives -1; what is not a number counts as 0. Callers
// that need a count clamp the negatives themselves.
int wholeValue(const Value& v) { return v.isNumber() ? static_cast<int>(std::trunc(v.number())) : 0; }

int buildBlock(const BlockHooks& hooks, const Value& gender, const Value& groupKey, const Value& groupNames,
               const Value& scaleKey, const Value& sizeNames)
{
    rt::Globals& g = globals();
    // The clauses of the column and block totals compare with these.
    g.setPrivate("zsex", gender);
    g.setPrivate("g_id", groupKey);
    g.setPrivate("gnames", groupNames);
    g.setPrivate("z_id", scaleKey);
    g.setPrivate("znames", sizeNames);

    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kSizeScalesArea))
        core::openRequiredTable(core::kSizeScalesArea);
    rt::WorkArea& siz = areas.at(core::kSizeScalesArea);
    const std::string scale = textOf(scaleKey);
    // The first row with the same scale text wins and the cursor stays on it for the scatter
    // below. Without a match the area goes to its end, and the scatter is told so by its last
    // flag.
    bool found = false;
    for (siz.goTop(); !siz.eof(); siz.skip(1))
        if (textOf(siz.value("z_id")) == scale) {
            found = true;
            break;
        }
    if (!found)
        siz.goEof();
    rt::scatterMemvar(siz, g, false, !found);
    rt::WorkArea& itt = workingLines();
    // Keeps the label loop within the size cells the table has: with 10 cells a znums of 12 gives
    // 10, and a negative or non-numeric one gives 0.
    const int sizes = std::clamp(wholeValue(core::globalValue("znums")), 0, sizeCellCount(itt));
    // Set again because the scatter writes a variable for the scale table's own z_id field; the
    // hooks and totals must see the key of the block.
    g.setPrivate("z_id", scaleKey);
    areas.select(core::kWorkingLinesArea);

    runAnswer(hooks.gender);

    uint32_t row = appendFrameRow(selectWorkingLines(), "1", gender, groupKey, groupNames, scaleKey);
    runAnswer(hooks.label);
    {
        // Filled after the label hook, so the code text, the kind and the size cells set here win
        // over what the hook wrote in them.
        rt::WorkArea& label = backTo(row);
        std::vector<std::pair<int, Value>> cells{{label.fieldIndex("ccode"), Value::character("     ->")},
                                                 {label.fieldIndex("zord"), Value::character("1")}};
        for (int i = 1; i <= sizes; ++i)
            cells.emplace_back(label.fieldIndex(sizeCell(i)), core::globalValue("z" + std::to_string(i)));
        label.replace(cells);
    }

    row = appendFrameRow(selectWorkingLines(), "3", gender, groupKey, groupNames, scaleKey);
    {
        // The other way round from the label row: the values are set first, so the subtotal hook
        // can still change them.
        rt::WorkArea& subtotal = backTo(row);
        subtotal.replace({{subtotal.fieldIndex("znums"), Value::numeric(sizes, 0)},
                          {subtotal.fieldIndex("itt_scode"), Value::character("          Sub Total")}});
    }
    runAnswer(hooks.subtotal);

    const uint32_t separator = appendFrameRow(selectWorkingLines(), "6", gender, groupKey, groupNames, scaleKey);
    runAnswer(hooks.separator);
    runAnswer(hooks.upcharge);

    // Runs once the block's three frame rows exist. Each call starts from the separator row, since
    // the one before may have moved off it; with 3 sizes ivcoltu gets 1, 2 and 3, then ivsubtu
    // runs once.
    for (int j = 1; j <= sizes; ++j) {
        backTo(separator);
        core::callProcedure("ivcoltu", {Value::numeric(j, 0), Value::logical(true)});
    }
    backTo(separator);
    core::callProcedure("ivsubtu", {Value::logical(true)});
    return sizes;
}

int commonBlock(const BlockHooks& hooks, const Value& gender, const Value& groupKey, const Value& groupNames,
                const Value& scaleKey, const Value& sizeNames)
{
    // Must be open before buildBlock sets its private variables, so that they belong to this block
    // and not to the caller; it lasts until the return, while the hooks and totals still need
    // them.
    const rt::FrameGuard frame(globals(), "ITT_ADD", 5);
    return buildBlock(hooks, gender, groupKey, groupNames, scaleKey, sizeNames);
}

int addBlock(const BlockHooks& hooks, const Value& gender, const Value& groupKey, const Value& groupNames,
             const Value& scaleKey, const Value& sizeNames)
{
    std::vector<Value> args{gender, groupKey, groupNames, scaleKey, sizeNames};
    // Once an edition answers, the common build is skipped whatever the answer holds; one that is
    // not a number counts as 0 sizes.
    if (const auto built = core::runVendorHook("itt_add0", args))
        return wholeValue(*built);
    return commonBlock(hooks, gender, groupKey, groupNames, scaleKey, sizeNames);
}

// A missing list element becomes empty text, so a list with fewer columns still builds its blocks;
// errors of other types pass through.
Value element(const std::string& array, int row, int col)
{
    try {
        return globals().element(array, row, col);
    } catch (const rt::RuntimeError&) {
        return Value::character("");
    }
}

} // namespace

int itt_add(const Value& gender, const Value& groupKey, const Value& groupNames, const Value& scaleKey,
            const Value& sizeNames)
{
    return addBlock(BlockHooks::ask(), gender, groupKey, groupNames, scaleKey, sizeNames);
}

int itt_addblock(const Value& gender, const Value& groupKey, const Value& groupNames, const Value& scaleKey,
                 const Value& sizeNames)
{
    return commonBlock(BlockHooks::ask(), gender, groupKey, groupNames, scaleKey, sizeNames);
}

void itemtmakeb()
{
    core::callProcedure("wait_omp");
    selectWorkingLines();
    core::runVendorHook("itt_scode");

    const std::string id = core::vendorText("v_id") == "QEJ" ? kBlockListIdQej : kBlockListId;
    const lists::ListDefinition list = lists::makearray(id);
    // With no blocks the loop is skipped, but the total rows, the group hook and the display order
    // still follow.
    const int blocks = std::max(0, wholeValue(core::globalValue(list.count)));
    selectWorkingLines();
    core::callProcedure("itt_add9");

    const BlockHooks hooks = BlockHooks::ask();
    const std::string groupHook = core::ven_lib("itt_addgrp");
    int widest = 0;
    core::setGlobal("zmax", Value::numeric(0, 0));
    for (int k = 1; k <= blocks; ++k) {
        const Value names = element(list.name, k, 3);
        // Counts the blocks still to do: of 5, the first shows 5 and the last shows 1.
        rt::ui().setStatus(" " + std::to_string(blocks - k + 1) + " - " + textOf(names));
        const int sizes = addBlock(hooks, element(list.name, k, 1), element(list.name, k, 2), names,
                                   element(list.name, k, 4), element(list.name, k, 5));
        widest = std::max(widest, sizes);
        // Updated after every block, so blocks of 6, 9 and 4 sizes leave zmax at 6, 9 and 9.
        core::setGlobal("zmax", Value::numeric(widest, 0));
    }
    selectWorkingLines();
    runAnswer(groupHook);
    selectWorkingLines();
    // Needs the total rows appended by itt_add9 above, as it writes into them.
    core::callProcedure("ivtottu");

    rt::WorkArea& itt = selectWorkingLines();
    const int copy = itt.table().fieldIndex("itt_zord");
    if (copy >= 0) {
        const int kind = itt.fieldIndex("zord");
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            itt.replace(copy, itt.value(kind));
    }
    core::setorderto(kDisplayOrderTag);
    // The first row depends on the order, so this has to follow setorderto.
    selectWorkingLines().goTop();
    core::clearWait();
}

} // namespace kw::orders
