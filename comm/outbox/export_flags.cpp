#include "comm/outbox/export_flags.h"

#include "core/tables/table_paths.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_areas.h"

namespace kw::comm {

using rt::Value;

namespace {

std::string trimmedText(const Value& v) { return v.isCharacter() ? core::trimmed(v.text()) : std::string(); }

} // namespace

std::set<std::string> taggedListKeys()
{
    std::set<std::string> keys;
    const std::string name = lists::currentListName();
    const lists::Marker marker = lists::currentMarker();
    if (rt::workAreas().areaOf(name) != 0) {
        rt::WorkArea& cursor = lists::listCursor(name);
        for (uint32_t n = 1; n <= cursor.reccount(); ++n) {
            cursor.go(n);
            if (lists::isTagged(trimmedText(cursor.value("F1")), marker))
                keys.insert(trimmedText(cursor.value("F3")));
        }
        return keys;
    }
    rt::ArrayValue& a = lists::listArray(name);
    for (int r = 1; r <= a.rows(); ++r) {
        if (lists::isTagged(trimmedText(lists::arrayCell(a, r, 1)), marker))
            keys.insert(trimmedText(lists::arrayCell(a, r, 3)));
    }
    return keys;
}

bool expotrue2(int workArea, const std::set<std::string>& keys)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& w = areas.at(workArea);
    areas.select(workArea);
    const int flag = w.fieldIndex("EXPORT");
    const int id = w.fieldIndex("O_ID");
    bool any = false;
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        const bool on = !w.deleted() && keys.count(trimmedText(w.value(id))) > 0;
        w.replace(flag, Value::logical(on));
        any = any || on;
    }
    w.flush();
    return any;
}

bool expotrue2(int workArea) { return expotrue2(workArea, taggedListKeys()); }

} // namespace kw::comm
