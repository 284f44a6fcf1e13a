/*
 * Builds an empty cursor from the field descriptions of several tables. All tables are opened and
 * their fields collected first, and the cursor is created last, so an error on the way leaves no
 * half-made cursor.
 */
#include "comm/date_keys/union_cursor.h"

#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "runtime/table/cursor.h"
#include "runtime/table/field.h"
#include "runtime/value/error.h"

#include <set>

namespace kw::comm {

int makxcursor(std::string_view name, const std::vector<int>& workAreas)
{
    if (core::trimmed(name).empty())
        throw rt::RuntimeError(rt::err::InvalidArgument, "makxcursor needs the name of the cursor.");
    if (workAreas.empty() || workAreas.size() > 10)
        throw rt::RuntimeError(rt::err::InvalidArgument, "makxcursor takes one to ten work areas.");
    rt::WorkAreas& areas = rt::workAreas();
    std::vector<rt::FieldDef> fields;
    std::set<std::string> seen;
    for (int wa : workAreas) {
        core::openArea(wa);
        const rt::TableFile& t = areas.at(wa).table();
        for (int i = 0; i < t.fieldCount(); ++i) {
            const rt::FieldDef& f = t.fieldDef(i);
            // insert reports in second whether the name was new. If CODE is 5 wide in the first
            // table and 8 in the next, the cursor keeps 5. System fields are dropped before their
            // names are recorded, so they block no ordinary field.
            if (f.system || !seen.insert(rt::normalizedFieldName(f.name)).second)
                continue;
            rt::FieldDef d;
            d.name = f.name;
            d.type = f.type;
            d.width = f.width;
            d.decimals = f.decimals;
            d.nullable = f.nullable;
            d.binary = f.binary;
            fields.push_back(d);
        }
    }
    const std::string alias = core::trimmed(name);
    const int existing = areas.areaOf(alias);
    return rt::createCursor(areas, existing, alias, fields).number();
}

} // namespace kw::comm
