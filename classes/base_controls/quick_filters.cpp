/*
 * Builds a condition from a column's source and its current value and pushes it onto the work
 * area's filter; the other two functions take conditions off again. Kinds that cannot be compared
 * this way are turned down before the filter is touched.
 */
#include "classes/base_controls/quick_filters.h"

#include "runtime/table/work_area.h"

namespace kw::classes {

using rt::Value;

bool addQuickFilter(rt::WorkArea& area, const std::string& source, const Value& current, int count)
{
    switch (current.kind()) {
    case rt::ValueKind::Character:
    case rt::ValueKind::Numeric:
    case rt::ValueKind::Integer:
    case rt::ValueKind::Currency:
    case rt::ValueKind::Date:
    case rt::ValueKind::Logical: break;
    default: return false;
    }
    rt::BoundExpr condition;
    if (current.isCharacter() && count != 0) {
        const std::string& t = current.text();
        // The count is cut to the text's length: "Miller" with 3 compares LEFT(source, 3) with
        // "Mil", with -2 RIGHT(source, 2) with "er", and with 10 the six characters it has.
        const size_t n = std::min(t.size(), static_cast<size_t>(count > 0 ? count : -count));
        const std::string part = count > 0 ? t.substr(0, n) : t.substr(t.size() - n);
        const std::string cut = (count > 0 ? "LEFT(" : "RIGHT(") + source + ", " + std::to_string(n) + ")";
        condition = rt::BoundExpr::withValues(cut + " == ?", {Value::character(part)});
    } else {
        condition = rt::BoundExpr::equals(source, current);
    }
    area.pushFilter(condition);
    return true;
}

void dropNewestFilter(rt::WorkArea& area) { area.popFilter(); }

void clearQuickFilters(rt::WorkArea& area) { area.clearFilter(); }

} // namespace kw::classes
