/*
 * Gathers season groups, of the whole file or of one catalog line, and makes them the current
 * choice in one step. Both searches go through seasonGroups, which gets no line when all groups
 * are wanted. chooseSeasonGroups is called only with a list that has entries, so a failed search
 * leaves the choice alone.
 */
#include "editions/qel/programs/all_season_groups.h"

#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "editions/qel/programs/season_groups.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"

#include <utility>

namespace kw::editions::qel {

using rt::Value;

namespace {

std::optional<StyleColour> currentCatalogLine()
{
    rt::WorkArea* lin = rt::workAreas().find(core::kCatalogLinesArea);
    if (!lin || lin->eof())
        return std::nullopt;
    return StyleColour{fieldText(*lin, "SCODE"), fieldText(*lin, "CCODE")};
}

} // namespace

bool chooseAllSeasonGroups(bool fromLine)
{
    std::optional<StyleColour> line;
    if (fromLine) {
        line = currentCatalogLine();
        // Leaving here matters: an empty line passed on to seasonGroups would ask for every group,
        // not for none.
        if (!line)
            return false;
    }
    const std::vector<std::string> groups = seasonGroups(line);
    if (groups.empty())
        return false;
    chooseSeasonGroups(groups);
    return true;
}

void registerAllSeasonGroups(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxASGQel", [](rt::ProcedureCall& c) {
        const Value flag = std::as_const(c).arg(0);
        // Null counts as false and asks for all groups; a value of another type, such as text or a
        // number, is refused.
        if (!flag.isLogical() && !flag.isNull())
            rt::throwArgumentMismatch("xxASGQel");
        return Value::logical(chooseAllSeasonGroups(flag.isLogical() && flag.logical()));
    });
}

} // namespace kw::editions::qel
