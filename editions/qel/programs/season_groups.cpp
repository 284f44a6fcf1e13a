/*
 * Reads the season groups out of the season availability file and converts the representative's
 * choice between a list of codes and the comma-separated text in gclstseason. seasonGroups relies
 * on seasonFile for the path, which runs xxyasQel only if the file is missing, so an existing file
 * is used as it stands. Since the comma is the separator, a code must not contain one.
 */
#include "editions/qel/programs/season_groups.h"

#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/season_availability.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/value/text_trim.h"

#include <set>

namespace kw::editions::qel {

using rt::Value;

namespace {

std::string fieldOf(const rt::TableFile& t, int field)
{
    // A negative index means the table has no such column; it reads as blank, so a missing SCODE
    // or CCODE matches only a blank style or colour.
    if (field < 0)
        return {};
    const Value v = t.value(field);
    return v.isCharacter() ? rt::trimmed(v.text()) : std::string();
}

} // namespace

std::optional<std::string> seasonFile()
{
    const std::string file = seasonAvailabilityFile();
    if (std::optional<std::string> path = rt::resolveExisting(file))
        return path;
    runByName("xxyasQel");
    return rt::resolveExisting(file);
}

std::vector<std::string> seasonGroups(const std::optional<StyleColour>& of)
{
    const std::optional<std::string> path = seasonFile();
    if (!path)
        return {};
    // Read on its own, so no work area of the caller moves.
    auto table = rt::TableFile::open(*path, rt::OpenMode::Shared, true);
    const int group = table->fieldIndex("GROUP1");
    const int scode = table->fieldIndex("SCODE");
    const int ccode = table->fieldIndex("CCODE");
    std::set<std::string> groups;
    // Without a GROUP1 column the loop never starts, yet the table is still closed below and the
    // result is empty.
    for (uint32_t n = 1; group >= 0 && n <= table->recordCount(); ++n) {
        table->go(n);
        if (table->deleted())
            continue;
        if (of &&
            (fieldOf(*table, scode) != rt::trimmed(of->scode) || fieldOf(*table, ccode) != rt::trimmed(of->ccode)))
            continue;
        std::string code = fieldOf(*table, group);
        if (!code.empty())
            groups.insert(std::move(code));
    }
    table->close();
    return {groups.begin(), groups.end()};
}

std::vector<std::string> chosenSeasonGroups()
{
    const std::string list = core::globalText(kChosenSeasons);
    std::vector<std::string> groups;
    size_t from = 0;
    // For "FA26,SP27" the first pass takes positions 0 to 3 and moves to 5, the second ends at the
    // text's length, 9, and moves to 10, which stops the loop. An empty text gets one pass, whose
    // blank code is dropped.
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos)
            comma = list.size();
        std::string code = rt::trimmed(list.substr(from, comma - from));
        if (!code.empty())
            groups.push_back(std::move(code));
        from = comma + 1;
    }
    return groups;
}

void chooseSeasonGroups(const std::vector<std::string>& groups)
{
    // The set sorts the codes and drops repeats: SP27, FA26, SP27 are stored as "FA26,SP27". No
    // codes at all store an empty text, which means no choice.
    const std::set<std::string> sorted(groups.begin(), groups.end());
    std::string list;
    for (const std::string& code : sorted)
        list += (list.empty() ? "" : ",") + code;
    core::setPublic(kChosenSeasons, Value::character(list));
}

} // namespace kw::editions::qel
