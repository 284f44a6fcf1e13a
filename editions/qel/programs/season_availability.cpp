/*
 * Collects the distinct group, style, colour and dimension combinations of the availability table
 * and writes them to yyavbsea.dbf. The rows are gathered in memory first and pass through a set,
 * so the file comes out sorted by those four columns in that order. The availability table is used
 * only if it is already open; it is not opened here, and without it the file gets its columns but
 * no rows.
 */
#include "editions/qel/programs/season_availability.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <array>
#include <set>
#include <tuple>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kAvailabilityArea = 55;
// One table serves three purposes: the fields read from the source, the layout of the new file and
// the positions in a SeasonRow. Changing the order here also changes the sort order of the file.
constexpr std::array<std::pair<const char*, int>, 4> kColumns = {
    {{"GROUP1", 10}, {"SCODE", 10}, {"CCODE", 6}, {"DCODE", 6}}};

using SeasonRow = std::array<std::string, kColumns.size()>;

std::set<SeasonRow> seasonRows()
{
    std::set<SeasonRow> rows;
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kAvailabilityArea))
        return rows;
    rt::WorkArea& avb = areas.at(kAvailabilityArea);
    const uint32_t at = avb.recno();
    for (avb.goTop(); !avb.eof(); avb.skip(1)) {
        if (fieldText(avb, "TYPE") != "2")
            continue;
        SeasonRow row;
        // A column the source lacks is written blank instead of failing, and rows that differ in
        // nothing else then merge into one.
        for (size_t i = 0; i < kColumns.size(); ++i)
            row[i] = hasField(avb, kColumns[i].first) ? fieldText(avb, kColumns[i].first) : std::string();
        rows.insert(row);
    }
    // The caller's row is restored only if it was a real one; a position past the last row, or in
    // an empty table, is not a valid target for go.
    if (at >= 1 && at <= avb.table().recordCount())
        avb.go(at);
    return rows;
}

} // namespace

std::string seasonAvailabilityFile()
{
    // Where the line toolbar looks for it.
    std::string folder = rt::trimmed(core::globalText("avc_path"));
    if (folder.empty())
        folder = core::vc_id_path();
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + "yyavbsea.dbf";
}

std::string writeSeasonAvailability()
{
    const std::string file = seasonAvailabilityFile();
    std::vector<rt::FieldDef> fields;
    for (const auto& [name, width] : kColumns) {
        rt::FieldDef f;
        f.name = name;
        f.type = 'C';
        f.width = width;
        fields.push_back(f);
    }
    // Gathered before the file is created, so a failure during the scan leaves an existing file as
    // it was.
    const std::set<SeasonRow> rows = seasonRows();
    auto table = rt::TableFile::create(rt::resolveForCreate(file), fields);
    for (const SeasonRow& row : rows) {
        table->appendBlank();
        for (size_t i = 0; i < kColumns.size(); ++i)
            table->setValue(kColumns[i].first, Value::character(row[i]));
        table->commit();
    }
    table->flush();
    table->close();
    return file;
}

void registerSeasonAvailability(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxyasQel", [](rt::ProcedureCall&) { return Value::character(writeSeasonAvailability()); });
}

} // namespace kw::editions::qel
