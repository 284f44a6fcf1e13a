/*
 * Carries the tags of the current list over to the EXPORT field of a table, and counts tagged rows
 * for a question to the user. The tags are first collected into a set; one pass over the table
 * then writes true or false to each record, so old flags need no separate clearing. While
 * collecting, a work area open under the list's name takes precedence over an array of that name.
 */
#include "comm/outbox/export_flags.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"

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
            // A set keeps a key once, however many tagged rows carry it.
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
    // Going by record number reaches deleted records too, so no flag from an earlier run survives
    // on them.
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        // A deleted record gets false even when its key is tagged, and does not count towards the
        // answer. Records sharing a tagged O_ID are all flagged.
        const bool on = !w.deleted() && keys.count(trimmedText(w.value(id))) > 0;
        w.replace(flag, Value::logical(on));
        any = any || on;
    }
    w.flush();
    return any;
}

bool expotrue2(int workArea) { return expotrue2(workArea, taggedListKeys()); }

void expotrue()
{
    const int area = lists::globalWhole("wa");
    // Order headers are matched by key and are finished here; the pass by record number below
    // would overwrite these flags.
    if (area == core::kHeaderArea) {
        expotrue2(area);
        return;
    }
    // Other tables: the record numbers of column 2.
    std::set<uint32_t> rows;
    const std::string name = lists::currentListName();
    const lists::Marker marker = lists::currentMarker();
    // A tagged row without a positive record number answers 0, which matches nothing because
    // records count from 1.
    auto number = [](const Value& v) {
        return v.isNumber() && v.number() > 0 ? static_cast<uint32_t>(v.number()) : 0u;
    };
    if (rt::workAreas().areaOf(name) != 0) {
        rt::WorkArea& cursor = lists::listCursor(name);
        for (uint32_t n = 1; n <= cursor.reccount(); ++n) {
            cursor.go(n);
            if (lists::isTagged(trimmedText(cursor.value("F1")), marker))
                rows.insert(number(cursor.value("F2")));
        }
    } else {
        rt::ArrayValue& a = lists::listArray(name);
        for (int r = 1; r <= a.rows(); ++r)
            if (lists::isTagged(trimmedText(lists::arrayCell(a, r, 1)), marker))
                rows.insert(number(lists::arrayCell(a, r, 2)));
    }
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& w = areas.at(area);
    areas.select(area);
    const int flag = w.fieldIndex("EXPORT");
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        w.replace(flag, Value::logical(rows.count(n) > 0 && !w.deleted()));
    }
    w.flush();
}

void expoyesno(int rowStep, bool cursor)
{
    const lists::Marker marker = lists::currentMarker();
    int count = 0;
    if (cursor) {
        // Counts in whatever work area is selected, not in the one named by the list, so the
        // caller has to select the list cursor first.
        rt::WorkArea& w = rt::workAreas().current();
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            if (lists::isTagged(trimmedText(w.value("F1")), marker))
                ++count;
        }
    } else {
        rt::ArrayValue& a = lists::listArray(lists::currentListName());
        // A step of 3 looks at rows 1, 4, 7 and so on. A step of 0 would never advance, so
        // anything below 1 is taken as 1.
        const int step = rowStep > 0 ? rowStep : 1;
        for (int r = 1; r <= a.rows(); r += step)
            if (lists::isTagged(trimmedText(lists::arrayCell(a, r, 1)), marker))
                ++count;
    }
    // The count is public under this name while the question is asked, besides being passed to it;
    // the answer stays behind in oc.
    core::setPublic("gnnumberoftagged", Value::numeric(count, 0));
    const int answer = core::messbox("_SB511RFGR", Value::numeric(count, 0));
    core::programRuntime().globals.release("gnnumberoftagged");
    core::setPublic("oc", Value::numeric(answer == rt::answer::Yes ? 1 : 2, 0));
}

} // namespace kw::comm
