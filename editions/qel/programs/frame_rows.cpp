/*
 * Gives frame rows the edition's fixed values and hands the block build to the order layer. The
 * marking programs meet in markFrameRows, which either marks the row it stands on or walks the
 * table for one zord kind. With the just-appended flag the caller must still stand on the new row,
 * since nothing searches for it.
 */
#include "editions/qel/programs/frame_rows.h"

#include "editions/qel/hook_library/row_values.h"
#include "orders/working_lines/line_frame.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"

#include <string>

namespace kw::editions::qel {

using rt::Value;

namespace {

// A missing or non-logical flag counts as false, so the whole table is walked.
bool flagOf(const Value& v) { return v.isLogical() && v.logical(); }

// The working table the frame is built in: the selected one when it holds
// working rows, else the working line table.
rt::WorkArea& frameTable()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    if (areas.used(selected) && hasField(areas.at(selected), "zord"))
        return areas.at(selected);
    return workingLines();
}

Value buildBlock(rt::ProcedureCall& c)
{
    return Value::numeric(orders::itt_addblock(c.arg(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4)), 0);
}

} // namespace

void markFrameRow(rt::WorkArea& lines)
{
    if (lines.eof())
        return;
    setField(lines, "emb_yn", Value::character("-"));
    setField(lines, "legchange", Value::logical(false));
}

void markFrameRows(std::string_view kind, bool justAppended)
{
    rt::WorkArea& lines = frameTable();
    // Returns before any move, so the record pointer stays on the new row; kind is not compared
    // here.
    if (justAppended) {
        markFrameRow(lines);
        return;
    }
    const uint32_t was = lines.recno();
    for (lines.goTop(); !lines.eof(); lines.skip(1))
        if (fieldText(lines, "zord") == kind)
            markFrameRow(lines);
    // The row is restored only if it was a real one: with 5 records, a start at record 6 leaves
    // the table at its end.
    if (was >= 1 && was <= lines.reccount())
        lines.go(was);
}

void registerFrameRows(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxitaqel", [](rt::ProcedureCall& c) { return buildBlock(c); });
    registry.addProgram("xxad1Qel", [](rt::ProcedureCall& c) {
        markFrameRows("1", flagOf(c.arg(0)));
        return Value::logical(true);
    });
    registry.addProgram("xxAd3Qel", [](rt::ProcedureCall& c) {
        markFrameRows("3", flagOf(c.arg(0)));
        return Value::logical(true);
    });
    // The flag is fixed to true, so this marks whichever row is current.
    registry.addProgram("xxad9qel", rt::adapt([] { markFrameRows("9", true); }, "xxad9qel"));
    registry.addProgram("xxadeqel", rt::adapt([] {}, "xxadeqel"));
}

} // namespace kw::editions::qel
