/*
 * Replaces an order's saved lines by the working lines in steps that can be taken up again after a
 * break. itemtsave writes the marker before each step, and recoverLineSave hands a marker left
 * behind to finishFrom. That works because the steps look up their rows by key each time: rows
 * already deleted or rekeyed are no longer found, so a repeat handles just the rest. There is one
 * marker for all orders, so an old one must be dealt with before a new save writes its own.
 */
#include "orders/working_lines/line_save.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/working_lines/line_table.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/scope.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"

#include <vector>

namespace kw::orders {

using rt::Value;

namespace {

// Kept as a service of the current runtime; while no probe is set, enterStage does nothing.
struct ProbeHolder {
    LineSaveProbe probe;
};

void enterStage(const std::string& stage)
{
    if (const LineSaveProbe& probe = rt::Runtime::current().service<ProbeHolder>().probe)
        probe(stage);
}

std::string markerPath() { return core::vc_id_path() + "\\" + kLineSaveMarker; }

// The order's key with "~" in front in place of its first character.
std::string saveKey(const std::string& orderKey)
{
    // The key "000123" gives "~00123". An empty key becomes one blank first, so that there is a
    // character to replace.
    std::string key = orderKey.empty() ? std::string(" ") : orderKey;
    key[0] = '~';
    return key;
}

struct Marker {
    std::string orderKey;
    std::string stage;
};

// No file means no save is open. An empty or one-line file still gives a marker, with an empty
// stage, which finishFrom treats like copying.
std::optional<Marker> readMarker()
{
    if (!rt::fileExists(markerPath()))
        return std::nullopt;
    const std::vector<std::string> lines = rt::readTextLines(markerPath());
    Marker m;
    if (!lines.empty())
        m.orderKey = lines[0];
    if (lines.size() > 1)
        m.stage = lines[1];
    return m;
}

// Written whole under another name and moved over the marker, so that a
// marker is never half written.
void writeMarker(const std::string& orderKey, const std::string& stage)
{
    const std::string path = markerPath();
    const std::string next = path + ".new";
    rt::writeTextLines(next, {orderKey, stage});
    rt::moveFile(next, path);
    // Told after the move, so a probe that throws leaves a marker naming this stage with its work
    // not yet begun.
    enterStage(stage);
}

void eraseMarker()
{
    rt::eraseFile(markerPath());
    enterStage("done");
}

rt::WorkArea& savedLines()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kOrderLinesArea))
        core::openRequiredTable(core::kOrderLinesArea);
    return areas.at(core::kOrderLinesArea);
}

// A key as the field holds it: blanks up to the field's width.
std::string fieldWide(const rt::WorkArea& dtl, std::string key)
{
    // Both the save and the recovery pad the key this way, so they look for the same text: in a
    // field 6 wide "123" gets three blanks. A longer key is not cut.
    const int i = dtl.fieldIndex("o_id");
    const size_t width = static_cast<size_t>(dtl.table().fieldDef(i).width);
    if (key.size() < width)
        key.resize(width, ' ');
    return key;
}

// The visible rows of the saved lines whose o_id is the key.
std::vector<uint32_t> rowsOf(rt::WorkArea& dtl, const std::string& key)
{
    // The record numbers are gathered before anything changes, because rekeyRows alters the very
    // field this scan selects by.
    std::vector<uint32_t> rows;
    rt::scanRows(dtl, rt::ScanScope::all(rt::BoundExpr::equals("o_id", Value::character(key))), [&] {
        if (!dtl.deleted())
            rows.push_back(dtl.recno());
        return true;
    });
    return rows;
}

void dropRows(rt::WorkArea& dtl, const std::vector<uint32_t>& rows)
{
    for (const uint32_t r : rows) {
        dtl.go(r);
        dtl.setDeleted(true);
    }
    // Flushed before the caller writes the next marker, so the marker does not run ahead of the
    // rows.
    dtl.flush();
}

void rekeyRows(rt::WorkArea& dtl, const std::vector<uint32_t>& rows, const std::string& key)
{
    const int field = dtl.fieldIndex("o_id");
    for (const uint32_t r : rows) {
        dtl.go(r);
        dtl.replace(field, Value::character(key));
    }
    dtl.flush();
}

void finishFrom(const Marker& m)
{
    rt::WorkArea& dtl = savedLines();
    const std::string orderKey = fieldWide(dtl, m.orderKey);
    const std::string copyKey = saveKey(orderKey);
    // Dropping runs on into keying. If a break left 2 of 5 old lines deleted, rowsOf finds the
    // other 3, they are deleted, and then the copy takes the order's key.
    if (m.stage == "dropping")
        dropRows(dtl, rowsOf(dtl, orderKey));
    if (m.stage == "dropping" || m.stage == "keying") {
        rekeyRows(dtl, rowsOf(dtl, copyKey), orderKey);
    } else {
        // Copying, or a marker that says nothing sure: the old lines are
        // whole, the new copy is not to be trusted.
        dropRows(dtl, rowsOf(dtl, copyKey));
    }
}

// The item rows of itt appended to the saved lines under the key.
void appendCopy(rt::WorkArea& itt, rt::WorkArea& dtl, const std::string& key)
{
    std::vector<std::pair<int, int>> fields;
    for (int i = 0; i < itt.table().fieldCount(); ++i) {
        const int to = dtl.table().fieldIndex(itt.table().fieldDef(i).name);
        if (to >= 0)
            fields.emplace_back(i, to);
    }
    // The key field is left out of the copied values and added once with the save key; the row's
    // own o_id would otherwise put the copy among the old lines.
    const int orderField = dtl.fieldIndex("o_id");
    for (itt.goTop(); !itt.eof(); itt.skip(1)) {
        std::vector<std::pair<int, Value>> row;
        row.reserve(fields.size() + 1);
        for (const auto& [from, to] : fields)
            if (to != orderField)
                row.emplace_back(to, itt.value(from));
        row.emplace_back(orderField, Value::character(key));
        dtl.appendBlank();
        dtl.replace(row);
    }
    dtl.flush();
}

} // namespace

void setLineSaveProbe(LineSaveProbe probe) { rt::Runtime::current().service<ProbeHolder>().probe = std::move(probe); }

void recoverLineSave()
{
    const std::optional<Marker> marker = readMarker();
    if (!marker)
        return;
    rt::WorkAreas& areas = rt::workAreas();
    // Finishing may open the saved lines and moves about in them, so the caller's selection is
    // noted and put back.
    const int was = areas.selected();
    finishFrom(*marker);
    // Erased only once finishFrom has come through; if that fails, the marker stays for the next
    // try. The probe is not told of this.
    rt::eraseFile(markerPath());
    areas.select(was);
}

void itemtstrip()
{
    rt::WorkArea& itt = selectWorkingLines();
    rt::deleteRows(itt, rt::ScanScope::all(rt::BoundExpr("zord<>'2'")));
    // Removes the marked rows for good, so the copying that follows in itemtsave meets item rows
    // only.
    itt.pack();
    core::xxsr(core::kWorkingLinesArea, "x", 4, "x");
    rt::workAreas().select(core::kWorkingLinesArea);
}

void itemtsave(bool, bool total, bool save)
{
    core::setmess("_01U0KYY22");
    // Before this save's own marker is written, since that would replace the record of an earlier
    // break.
    recoverLineSave();
    itemtstrip();
    rt::WorkArea& itt = selectWorkingLines();
    rt::copyTo(itt.table(), rt::resolveForCreate(core::vc_id_path() + "\\" + kLineCopyTable + ".dbf"));

    rt::WorkArea& dtl = savedLines();
    const std::string orderKey = fieldWide(dtl, core::globalText("o_id"));
    const std::string copyKey = saveKey(orderKey);
    // Stands before the first row is appended, so a half-made copy can always be found and
    // removed.
    writeMarker(orderKey, "copying");
    appendCopy(itt, dtl, copyKey);
    writeMarker(orderKey, "dropping");
    // Only the old lines carry this key now; the new copy is still under the save key and is not
    // touched.
    dropRows(dtl, rowsOf(dtl, orderKey));
    writeMarker(orderKey, "keying");
    rekeyRows(dtl, rowsOf(dtl, copyKey), orderKey);
    eraseMarker();

    rt::WorkArea& lines = selectWorkingLines();
    // Cleared only after the lines are stored; a save that breaks off earlier leaves the newitem
    // marks as they were.
    const int added = lines.fieldIndex("newitem");
    for (lines.goTop(); !lines.eof(); lines.skip(1))
        lines.replace(added, Value::logical(false));
    core::setGlobal("saveitemt", Value::logical(false));
    // The totals are worked out first, so they are set when ordersave runs.
    if (total)
        core::callProcedure("ordertotal");
    if (save)
        core::callProcedure("ordersave");
    rt::workAreas().select(core::kWorkingLinesArea);
}

} // namespace kw::orders
