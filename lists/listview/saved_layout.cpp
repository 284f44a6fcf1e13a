// The per-user layout of an ole_listview, written to lvm when the list goes:
// per column its position ("Index") and width ("Width"), and the sort
// (_INITIALSORTCOLUMN, _INITIALSORTASCENDING as list rows). Afterwards every
// row of lvm whose value equals that of the installed row of the same
// vendor, application, list, column and property (names compared trimmed,
// without regard to case; values ignoring trailing blanks) goes, so lvm
// holds only what differs from lvi. The set-up applies these rows the next
// time the list is made for the same user.
#include "lists/listview/ole_listview.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview_setup/definition_text.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/desktop.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <cstdio>
#include <unordered_map>

namespace kw::lists {

using rt::Value;

namespace {

constexpr int64_t kDayMs = 86400000;

// A field the table lacks (negative index) or one that is not character reads as empty text, so
// comparisons go on as if it were blank.
std::string fieldText(const rt::WorkArea& w, int field)
{
    if (field < 0)
        return {};
    const Value v = w.value(field);
    return v.isCharacter() ? v.text() : std::string();
}

// The key a row is matched by: vendor, application, list, column, property.
struct RowKey {
    // Field numbers belong to one table, so lvi and lvm each need a RowKey of their own; the keys
    // built by of() can then be compared across the two.
    int ven, app, list, column, property;
    explicit RowKey(const rt::WorkArea& w)
        : ven(w.fieldIndex("lv_ven")), app(w.fieldIndex("lv_app")), list(w.fieldIndex("lv_lvname")),
          column(w.fieldIndex("lv_cname")), property(w.fieldIndex("lv_prop"))
    {
    }
    std::string of(const rt::WorkArea& w) const
    {
        std::string k;
        // The separator keeps neighbouring fields apart: without it "AB" with "C" and "A" with
        // "BC" would give the same key.
        for (int f : {ven, app, list, column, property})
            k += nameKey(fieldText(w, f)) + '\x1f';
        return k;
    }
};

// The text form a setting has in lv_value: .T. or .F. for logicals, whole numbers without decimals
// (a width of 120 gives "120"), trimmed text, and empty for other types.
std::string layoutValue(const Value& v)
{
    if (v.isLogical())
        return v.logical() ? ".T." : ".F.";
    if (v.isNumber()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v.number());
        return buf;
    }
    return v.isCharacter() ? trimmed(v.text()) : std::string();
}

// Drops every lvm row that says what lvi says, and packs lvm.
void dropRowsLikeInstalled(rt::WorkArea& lvm)
{
    // Filled in a block of its own, so the use of lvi ends before the rows of lvm are gone
    // through.
    std::unordered_map<std::string, std::string> installed;
    {
        core::TableUse lvi(core::kListViewArea);
        rt::WorkArea* w = lvi.area();
        // Without lvi there is nothing to compare with, and lvm keeps its rows.
        if (!w)
            return;
        const RowKey key(*w);
        const int value = w->fieldIndex("lv_value");
        for (uint32_t r = 1; r <= w->reccount(); ++r) {
            w->go(r);
            // emplace keeps the first row of a key, so a later duplicate in lvi has no say in what
            // is dropped.
            if (!w->deleted())
                installed.emplace(key.of(*w), rt::trimmedRight(fieldText(*w, value)));
        }
    }
    const RowKey key(lvm);
    const int value = lvm.fieldIndex("lv_value");
    bool dropped = false;
    for (uint32_t r = 1; r <= lvm.reccount(); ++r) {
        lvm.go(r);
        if (lvm.deleted())
            continue;
        // The key leaves out the user, so rows of all users are compared, not just those
        // saveLayout has written. With an installed Width of 120, a user's 120 goes and a user's
        // 150 stays.
        const auto it = installed.find(key.of(lvm));
        if (it != installed.end() && it->second == rt::trimmedRight(fieldText(lvm, value))) {
            lvm.setDeleted(true);
            dropped = true;
        }
    }
    // Rows are only marked during the loop and packed afterwards, because packing renumbers the
    // records and would upset a scan by record number.
    if (dropped)
        lvm.pack();
}

} // namespace

// Writes one setting of this list for the current user: the row with the same six key fields is
// updated, or a new one appended. A columnIndex of 0 makes a list-level row with an empty column
// name. The table is looked up by work area, and nothing is written when it is not open there.
void ole_listview::listviewoverride(const QString& propertyName, int columnIndex, const Value& v)
{
    rt::WorkArea* lvm = rt::workAreas().find(core::kListViewUserArea);
    if (!lvm)
        return;
    const std::string property = rt::fromQString(propertyName);
    const std::string columnName =
        columnIndex == 0 || !column(columnIndex) ? std::string() : rt::fromQString(column(columnIndex)->name());
    const std::string user = rt::userKey();
    const int fVen = lvm->fieldIndex("lv_ven"), fApp = lvm->fieldIndex("lv_app"), fList = lvm->fieldIndex("lv_lvname"),
              fColumn = lvm->fieldIndex("lv_cname"), fProperty = lvm->fieldIndex("lv_prop"),
              fUser = lvm->fieldIndex("lvm_user");
    // Record numbers start at 1, so 0 can stand for "no row yet" and also ends the loop at the
    // first match.
    uint32_t found = 0;
    for (uint32_t r = 1; r <= lvm->reccount() && found == 0; ++r) {
        lvm->go(r);
        if (!lvm->deleted() && sameName(fieldText(*lvm, fVen), vendor_) &&
            sameName(fieldText(*lvm, fApp), application_) && sameName(fieldText(*lvm, fList), listName_) &&
            sameName(fieldText(*lvm, fColumn), columnName) && sameName(fieldText(*lvm, fProperty), property) &&
            sameName(fieldText(*lvm, fUser), user))
            found = r;
    }
    if (found == 0) {
        // Only the key fields are filled here; value, date and time are set below for new and
        // existing rows alike.
        lvm->go(lvm->appendBlank());
        lvm->replace({{fVen, Value::character(vendor_)},
                      {fApp, Value::character(application_)},
                      {fList, Value::character(listName_)},
                      {fColumn, Value::character(columnName)},
                      {fProperty, Value::character(property)},
                      {fUser, Value::character(user)}});
    } else {
        lvm->go(found);
    }
    // Date and time come from one clock reading, so they cannot fall on different sides of
    // midnight. 45296000 ms into the day is 45296 seconds, written 12:34:56.
    const int64_t now = rt::localNowMs();
    const int64_t secs = (now % kDayMs) / 1000;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    lvm->replace({{lvm->fieldIndex("lv_value"), Value::character(layoutValue(v))},
                  {lvm->fieldIndex("lvm_date"), Value::date(static_cast<int32_t>(now / kDayMs))},
                  {lvm->fieldIndex("lvm_time"), Value::character(time)}});
}

// Stores position, width and sort through listviewoverride, then thins out the table. A list
// without a name has no key to store under, and the _DONTSAVEMODIFIEDPROPERTIES property switches
// saving off by merely being there, whatever its value.
void ole_listview::saveLayout()
{
    if (listName_.empty() || rt::objectHasProperty(this, "_DONTSAVEMODIFIEDPROPERTIES"))
        return;
    // Held until the end of the method, because listviewoverride finds the table through its work
    // area.
    core::TableUse lvm(core::kListViewUserArea);
    rt::WorkArea* area = lvm.area();
    if (!area)
        return;
    for (int c = 1; c <= columnCount(); ++c) {
        const rt::ListViewColumnHeader* h = column(c)->header();
        listviewoverride(QStringLiteral("Index"), c, Value::numeric(c, 0));
        listviewoverride(QStringLiteral("Width"), c, Value::numeric(column(c)->width(), 0));
        // The header mark tells which column is sorted, as it does for sortcolumn. When no header
        // carries it, neither sort row is written.
        if (h->contentType() == rt::kContentTextAndPicture) {
            listviewoverride(QStringLiteral("_INITIALSORTASCENDING"), 0,
                             Value::logical(h->pictureIndex() != kDescendingPicture));
            listviewoverride(QStringLiteral("_INITIALSORTCOLUMN"), 0,
                             Value::character(rt::fromQString(column(c)->name())));
        }
    }
    // Comes after all settings are written, so a column set back to its installed width loses its
    // row again. The flush is last so that it covers the dropped rows too.
    dropRowsLikeInstalled(*area);
    area->flush();
}

} // namespace kw::lists
