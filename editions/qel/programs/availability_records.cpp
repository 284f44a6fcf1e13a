/*
 * Adds up the availability records that match the current working line and writes the sums per
 * size into that line. loadLineAvailability counts the line's sizes, borrows or opens the
 * availability table, lets addRecords collect the figures, and then returns to its own line to
 * store them. The figures start at 0 and are written whatever was found, so a missing table and a
 * line without records end the same way.
 */
#include "editions/qel/programs/availability_records.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <memory>
#include <vector>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kAvailabilityArea = 55;

// The value that identifies the line: the global of that name, else the
// line's own field.
std::string identity(const rt::WorkArea& itt, const char* name)
{
    // A text global wins even when it is blank. A blank scode global thus gives an empty style,
    // for which addRecords collects nothing.
    if (const rt::Globals::Cell* g = core::programRuntime().globals.find(name); g && g->value.isCharacter())
        return rt::trimmed(g->value.text());
    return fieldText(itt, name);
}

struct Figures {
    std::vector<double> available, backorder;
    int records = 0;
};

// The product availability for the line, opened for it when the
// installation has it and nobody holds it open.
std::unique_ptr<core::TableUse> openAvailability()
{
    rt::WorkAreas& areas = rt::workAreas();
    // A table that is open already is used as it is; null tells the caller that there is nothing
    // of its own to hold.
    if (areas.used(kAvailabilityArea))
        return nullptr;
    core::DictionaryRow row;
    // Only a file that is there: a missing one would be a wait window per line.
    if (!core::dictionaryRow(kAvailabilityArea, row) || row.db.empty() ||
        !rt::fileExists(core::xxdbpath(row.dl, row.db) + ".dbf"))
        return nullptr;
    return std::make_unique<core::TableUse>(kAvailabilityArea);
}

void addRecords(rt::WorkArea& avb, const rt::WorkArea& itt, Figures& f)
{
    // Rows without quantities per size are no availability records.
    if (!hasField(avb, "WZ1"))
        return;
    const std::string style = identity(itt, "scode"), colour = identity(itt, "ccode"),
                      dimension = identity(itt, "dcode");
    const std::string season = rt::trimmed(core::globalText("oxseagrp"));
    if (style.empty())
        return;
    // In a table without dimensions a record counts for every dimension of its style and colour.
    // Where the field exists the match is exact, so a line without a dimension takes only records
    // without one.
    const bool byDimension = hasField(avb, "DCODE");
    // The table may be in use elsewhere, so the row it stands on is kept and restored after the
    // scan.
    const uint32_t at = avb.recno();
    for (avb.goTop(); !avb.eof(); avb.skip(1)) {
        if (fieldText(avb, "TYPE") != "2" || fieldText(avb, "SCODE") != style || fieldText(avb, "CCODE") != colour ||
            (byDimension && fieldText(avb, "DCODE") != dimension) ||
            (!season.empty() && fieldText(avb, "GROUP1") != season))
            continue;
        ++f.records;
        // Two matching records with 5 and 7 in WZ1 and 0 and 3 in EZ1 give 12 available, 3 for
        // backorder and a record count of 2.
        for (size_t i = 0; i < f.available.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            f.available[i] += fieldNumber(avb, "WZ" + n);
            f.backorder[i] += fieldNumber(avb, "EZ" + n);
        }
    }
    if (at >= 1 && at <= avb.table().recordCount())
        avb.go(at);
}

} // namespace

bool loadLineAvailability()
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = workingLines();
    if (itt.eof())
        return false;
    const uint32_t line = itt.recno();
    size_t sizes = 0;
    // The sizes are counted up to the first gap: with WZ1 to WZ3 and WZ5 there are three, and WZ5
    // is not touched.
    while (hasField(itt, "WZ" + std::to_string(sizes + 1)))
        ++sizes;
    Figures f{std::vector<double>(sizes, 0), std::vector<double>(sizes, 0), 0};
    {
        // Must live until addRecords is done, as it holds the table opened for this line; the
        // block ends it before the working lines are selected again.
        const std::unique_ptr<core::TableUse> opened = openAvailability();
        // Asked again after the attempt to open, so it covers a table that was open before as well
        // as one opened just now. If neither holds, the figures stay 0.
        if (areas.used(kAvailabilityArea))
            addRecords(areas.at(kAvailabilityArea), itt, f);
    }
    areas.select(core::kWorkingLinesArea);
    // Back to the line noted at the start, since the values must go into that row even if the work
    // on the other table moved the working lines.
    itt.go(line);
    for (size_t i = 0; i < sizes; ++i) {
        const std::string n = std::to_string(i + 1);
        setField(itt, "WZ" + n, Value::numeric(f.available[i], 0));
        setField(itt, "EZ" + n, Value::numeric(f.backorder[i], 0));
    }
    setField(itt, "NOAVRECS", Value::numeric(f.records, 0));
    itt.flush();
    return true;
}

void registerAvailabilityRecords(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxavrQel", [](rt::ProcedureCall&) { return Value::logical(loadLineAvailability()); });
}

} // namespace kw::editions::qel
