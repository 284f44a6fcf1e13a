/*
 * Counts the tagged rows of the current list and turns them into export flags on table records.
 * taggedRows reads the list in either form, array or cursor, and the counting and flagging calls
 * build on it. Both flagging calls clear the old flags first, so that only the records of the
 * present tags are exported, and flush once at the end.
 */
#include "orders/export_flags/export_flags.h"

#include "core/messages/messages.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/cursor_marker.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kOrderHeaders = 9;

// A missing or non-logical intocursor means the list is an array.
bool listIsCursor()
{
    const rt::Globals::Cell* c = lists::listGlobals().find("intocursor");
    return c && c->value.isLogical() && c->value.logical();
}

std::string trimmedText(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string{}; }

// One tagged row's column 2 (record number) and column 3 (key).
struct TaggedRow {
    Value recno;
    Value key;
};

// The tagged rows of the current list, every step-th row from the first.
std::vector<TaggedRow> taggedRows(int step = 1)
{
    // The step applies to arrays only; the cursor branch reads every visible row.
    const lists::Marker m = lists::currentMarker();
    const std::string name = lists::currentListName();
    std::vector<TaggedRow> rows;
    if (listIsCursor()) {
        rt::WorkArea& cur = lists::listCursor(name);
        // The cursor's place is kept and put back after the scan, so counting does not move the
        // list's current row.
        const uint32_t at = cur.recno();
        for (cur.goTop(); !cur.eof(); cur.skip(1))
            if (lists::isTagged(lists::cursorText(cur), m))
                rows.push_back({cur.value("f2"), cur.value("f3")});
        if (at >= 1 && at <= cur.reccount())
            cur.go(at);
        return rows;
    }
    rt::ArrayValue& a = lists::listArray(name);
    // A step of 0 or less would keep the loop from ending, so it is raised to 1. With step 3 and 7
    // rows, rows 1, 4 and 7 are looked at.
    step = std::max(step, 1);
    for (int r = 1; r <= a.rows(); r += step) {
        const Value& text = lists::arrayCell(a, r, 1);
        if (!text.isCharacter() || !lists::isTagged(text.text(), m))
            continue;
        // An array with fewer columns gives an empty value here, so users of the row must test its
        // kind first.
        rows.push_back({a.cols() >= 2 ? lists::arrayCell(a, r, 2) : Value(),
                        a.cols() >= 3 ? lists::arrayCell(a, r, 3) : Value()});
    }
    return rows;
}

// Every record by number, whatever filter or deleted setting hides.
void clearExport(rt::WorkArea& w)
{
    // The field is looked up once for the whole table, and only rows with the flag set are
    // written. The table is left on its last record.
    const int flag = w.fieldIndex("export");
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        const Value v = w.value(flag);
        if (v.isLogical() && v.logical())
            w.replace(flag, Value::logical(false));
    }
}

// Sets export on the live rows whose o_id is among the keys; their count.
int flagByKey(rt::WorkArea& w, const std::set<std::string>& keys)
{
    const int flag = w.fieldIndex("export");
    const int id = w.fieldIndex("o_id");
    int flagged = 0;
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        if (!w.deleted() && keys.count(trimmedText(w.value(id)))) {
            w.replace(flag, Value::logical(true));
            ++flagged;
        }
    }
    return flagged;
}

// A set, so an order tagged on several rows is looked for once.
std::set<std::string> taggedKeys()
{
    std::set<std::string> keys;
    for (const TaggedRow& r : taggedRows())
        keys.insert(trimmedText(r.key));
    return keys;
}

} // namespace

int expotagged()
{
    return static_cast<int>(taggedRows().size());
}

void expotrue()
{
    const int area = lists::globalWhole("wa");
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(area);
    rt::WorkArea& w = areas.at(area);
    clearExport(w);
    if (area == kOrderHeaders) {
        flagByKey(w, taggedKeys());
    } else {
        for (const TaggedRow& r : taggedRows()) {
            // Rows without a usable record number are passed over. The range is tested on the
            // double, before the cast, so a negative number cannot turn into a large unsigned one.
            if (!r.recno.isNumber())
                continue;
            const double n = r.recno.number();
            if (n < 1 || n > w.reccount())
                continue;
            w.go(static_cast<uint32_t>(n));
            // A record deleted after the list was built keeps its flag off.
            if (!w.deleted())
                w.replace("export", Value::logical(true));
        }
    }
    w.flush();
}

bool expotrue2(int area)
{
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(area);
    rt::WorkArea& w = areas.at(area);
    clearExport(w);
    const int flagged = flagByKey(w, taggedKeys());
    w.flush();
    return flagged > 0;
}

void expoyesno(int step, bool cursor)
{
    int count = 0;
    if (cursor) {
        // The caller has selected the list cursor.
        const lists::Marker m = lists::currentMarker();
        // Reads whatever work area is selected and leaves it at its end, unlike taggedRows, which
        // restores the position.
        rt::WorkArea& cur = rt::workAreas().current();
        for (cur.goTop(); !cur.eof(); cur.skip(1))
            if (lists::isTagged(lists::cursorText(cur), m))
                ++count;
    } else {
        count = static_cast<int>(taggedRows(step).size());
    }
    rt::Globals& g = lists::listGlobals();
    // The count exists as a public value only while the box is open.
    g.setPublic("gnnumberoftagged", Value::numeric(count, 0));
    const int answer = core::messbox("_SB511RFGR", Value::numeric(count, 0));
    g.release("gnnumberoftagged");
    lists::setGlobalValue("oc", Value::numeric(answer == 6 ? 1 : 2, 0));
}

} // namespace kw::orders
