/*
 * Reads the rows that define one list out of two open tables and words the message for a row that
 * cannot be applied. Both readers walk their table through eachRow, match vendor, application and
 * list by KeyFields, and return copies that no longer depend on the table. Installed rows are also
 * limited to those in force at one moment and then take the values of an active override; user
 * rows are limited to one user key.
 */
#include "lists/listview_setup/definition_rows.h"

#include "core/tables/work_area_numbers.h"
#include "lists/listview_setup/definition_overrides.h"
#include "lists/listview_setup/programmer_message.h"
#include "runtime/expr/fn_date.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"

#include <cstdio>

namespace kw::lists {

namespace {

constexpr int64_t kDayMs = 86400000;

// A missing field or one that is not character reads as empty text; for lv_start and lv_stop that
// means no limit.
std::string fieldText(const rt::WorkArea& w, int field)
{
    if (field < 0)
        return {};
    const rt::Value v = w.value(field);
    return v.isCharacter() ? v.text() : std::string();
}

// Visits the rows of an open table that are not deleted, the record
// pointer put back afterwards.
template <typename F>
void eachRow(int workArea, F visit)
{
    rt::WorkArea* w = rt::workAreas().find(workArea);
    if (!w)
        return;
    // End of file is noted apart from the record number, since going to a number alone would not
    // bring that state back.
    const uint32_t recno = w->recno();
    const bool eof = w->eof();
    for (uint32_t n = 1; n <= w->reccount(); ++n) {
        w->go(n);
        if (!w->deleted())
            visit(*w);
    }
    // In an empty table, for one, there is no valid record to return to, so the pointer is left at
    // end of file.
    if (eof || recno < 1 || recno > w->reccount())
        w->goEof();
    else
        w->go(recno);
}

// Looks the field numbers up once for a table, so that matching a row costs only the comparisons.
struct KeyFields {
    int vendor, application, list;
    explicit KeyFields(const rt::WorkArea& w)
        : vendor(w.fieldIndex("lv_ven")), application(w.fieldIndex("lv_app")), list(w.fieldIndex("lv_lvname"))
    {
    }
    bool matches(const rt::WorkArea& w, const DefinitionKey& key) const
    {
        return sameName(fieldText(w, vendor), key.vendor) && sameName(fieldText(w, application), key.application) &&
               sameName(fieldText(w, list), key.list);
    }
};

} // namespace

std::string stampNow()
{
    // One clock reading serves both date and time. Each part has a fixed width with leading zeros,
    // so comparing stamps as text puts them in order of time, which inForce depends on.
    const int64_t ms = rt::localNowMs();
    const rt::Ymd d = rt::ymdFromJulian(static_cast<int32_t>(ms / kDayMs));
    const int64_t secs = (ms % kDayMs) / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

// Compares as text. A shorter stamp sorts before a longer one that begins with it, so a start of
// "20250301" already holds at "20250301000000", and a stop of "20250301" has ended by then. As the
// start is included and the stop is not, one row can stop and its successor start at the same
// stamp without overlap or gap.
bool inForce(std::string_view startText, std::string_view stopText, std::string_view now)
{
    const std::string start = trimmed(startText);
    const std::string stop = trimmed(stopText);
    return (start.empty() || start <= now) && (stop.empty() || now < stop);
}

std::vector<InstalledRow> installedRows(const DefinitionKey& key)
{
    std::vector<InstalledRow> rows;
    // Taken once, so all rows are judged at the same moment even if a window opens or closes
    // during the scan.
    const std::string now = stampNow();
    rt::WorkArea* area = rt::workAreas().find(core::kListViewArea);
    if (!area)
        return rows;
    const KeyFields keyFields(*area);
    const int column = area->fieldIndex("lv_cname");
    const int property = area->fieldIndex("lv_prop");
    const int value = area->fieldIndex("lv_value");
    const int method = area->fieldIndex("lv_method");
    const int rowKey = area->fieldIndex("lv_key");
    const int start = area->fieldIndex("lv_start");
    const int stop = area->fieldIndex("lv_stop");
    const ActiveOverride* over = overrideFor(key.list);
    // An override counts only when the caller asks with the vendor and application it names; for
    // other keys the rows are read as installed.
    if (over && !(sameName(over->vendor, key.vendor) && sameName(over->application, key.application)))
        over = nullptr;
    // With an override, each row's own vendor and application are copied in here before matching,
    // so those two comparisons always succeed and the list name alone decides.
    DefinitionKey anyOwner = key;
    eachRow(core::kListViewArea, [&](const rt::WorkArea& w) {
        if (over) {
            // Read as the override's own, whoever they were installed for.
            anyOwner.vendor = fieldText(w, keyFields.vendor);
            anyOwner.application = fieldText(w, keyFields.application);
        }
        if (!keyFields.matches(w, over ? anyOwner : key) || !inForce(fieldText(w, start), fieldText(w, stop), now))
            return;
        rows.push_back({trimmed(fieldText(w, column)), trimmed(fieldText(w, property)), trimmed(fieldText(w, value)),
                        fieldText(w, method), trimmed(fieldText(w, rowKey))});
    });
    // An override changes the values of rows that were found and adds none: a setting without a
    // row in force stays absent. If it names the same column and property twice, the later value
    // stands.
    if (over)
        for (InstalledRow& row : rows)
            for (const DefinitionValue& v : over->values)
                if (sameName(row.column, v.column) && sameName(row.property, v.property))
                    row.value = v.value;
    return rows;
}

std::vector<UserRow> userRows(const DefinitionKey& key, std::string_view userKey)
{
    std::vector<UserRow> rows;
    rt::WorkArea* area = rt::workAreas().find(core::kListViewUserArea);
    if (!area)
        return rows;
    const KeyFields keyFields(*area);
    const int user = area->fieldIndex("lvm_user");
    const int column = area->fieldIndex("lv_cname");
    const int property = area->fieldIndex("lv_prop");
    const int value = area->fieldIndex("lv_value");
    eachRow(core::kListViewUserArea, [&](const rt::WorkArea& w) {
        // Unlike installed rows, these have no validity window; the user key takes its place as
        // the extra condition.
        if (keyFields.matches(w, key) && sameName(fieldText(w, user), userKey))
            rows.push_back(
                {trimmed(fieldText(w, column)), trimmed(fieldText(w, property)), trimmed(fieldText(w, value))});
    });
    return rows;
}

// Column and lv_key are named only when given, as list-level rows have no column. The value is not
// put in the sentence but handed on separately to programmer_message.
void definitionFault(std::string_view list, std::string_view column, std::string_view property, std::string_view rowKey,
                     std::string_view value, std::string_view reason)
{
    std::string where = "The list-view definition \"" + std::string(list) + "\"";
    if (!column.empty())
        where += ", column \"" + std::string(column) + "\"";
    where += ", property \"" + std::string(property) + "\"";
    if (!rowKey.empty())
        where += " (lv_key \"" + std::string(rowKey) + "\")";
    std::string text = where + " cannot be applied: " + std::string(reason);
    // The reason may come with or without its full stop; the message ends in one either way.
    if (text.back() != '.')
        text += '.';
    programmer_message(text, value);
}

} // namespace kw::lists
