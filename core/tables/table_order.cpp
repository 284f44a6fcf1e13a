/*
 * Orders tables by tag and relates them on their id keys. xxsr opens both tables and hands the
 * target to setorderto, which looks for the tag in the open table and leaves a missing one to
 * xxindex. Both work on the selected area, so the order of the selects matters.
 */
#include "core/tables/table_order.h"

#include "core/tables/index_tags.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"

#include <cctype>

namespace kw::core {

using rt::WorkArea;

namespace {
rt::WorkAreas& areas() { return rt::workAreas(); }
} // namespace

void xxsr(int parentArea, std::string_view parentPrefix, int targetArea, std::string_view targetPrefix)
{
    inRoutine("XXSR", [&] {
        const std::string targetKey = trimmed(targetPrefix) + "_id";
        OpenedNames target;
        xxopen(targetArea, false, &target);
        const std::string targetAlias = rt::upperName(target.alias);
        if (const WorkArea* parent = areas().find(parentArea)) {
            // Relations and tags are numbered from 1, so the count itself is a valid index.
            for (int i = 1; i <= parent->relationCount(); ++i)
                if (rt::upperName(parent->relationTarget(i)) == targetAlias)
                    return;
        }
        xxopen(parentArea);
        areas().select(targetArea);
        // Works on the selected table, hence the select just before. Prefix "cust " gives the tag
        // cust_id.
        setorderto(targetKey);
        areas().select(parentArea);
        std::string key = trimmed(parentPrefix) + "_id";
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Stays switched on after the return; the earlier value is not put back.
        rt::settings().exact = true;
        areas().at(parentArea).setRelation(key, targetArea, true);
    });
}

void setorderto(std::string_view tagName)
{
    inRoutine("SETORDERTO", [&] {
        const std::string tag = upperTrimmed(tagName);
        WorkArea& w = areas().current();
        for (int i = 1; i <= w.tagCount(); ++i)
            if (upperTrimmed(w.tagName(i)) == tag) {
                w.setOrder(tag);
                return;
            }
        // Builds the tag and also makes it the controlling order, so no setOrder follows.
        xxindex(tag, true);
    });
}

} // namespace kw::core
