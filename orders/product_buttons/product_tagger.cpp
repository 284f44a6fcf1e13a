/*
 * Opens the tagger over the array of a pick-list definition, and reads or removes the markers it
 * leaves in column 1 of that array. A control's properties become a look, and runProductTagger
 * turns the look into the arguments of tagger_xxx. The marker functions share listRows, which
 * opens the definition again by its id, so they work on the current array and not on a copy.
 */
#include "orders/product_buttons/product_tagger.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/built/list_definition.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"
#include "runtime/value/value.h"

#include <QObject>
#include <QVariant>

#include <algorithm>

namespace kw::orders {

using rt::Value;

namespace {

// The list's array with its count; nullptr when the list is no array.
struct ListRows {
    rt::ArrayValue* array = nullptr;
    int count = 0;
};

ListRows listRows(const std::string& arrayId)
{
    const lists::ListDefinition d = lists::openarray(arrayId);
    ListRows rows;
    const Value list = core::globalValue(d.name);
    // openarray gives only the names; the global itself may not hold an array yet, and then the
    // callers do nothing.
    if (!list.isArray())
        return rows;
    rows.array = &lists::listArray(d.name);
    const Value count = core::globalValue(d.count);
    // The count global may be larger than the array, so the smaller number holds: a count of 12
    // over 10 rows gives 10. Without a numeric count, the array's own row count is used.
    rows.count = count.isNumber() ? std::min(static_cast<int>(count.number()), rows.array->rows()) : rows.array->rows();
    return rows;
}

// first is a reference into the array, so the assignment changes the list itself. Cells that are
// not text or carry no marker are left alone.
void untag(rt::ArrayValue& a, int row, const lists::Marker& m)
{
    Value& first = lists::arrayCell(a, row, 1);
    if (first.isCharacter() && lists::isTagged(first.text(), m))
        first = Value::character(lists::untaggedText(first.text(), false, m));
}

} // namespace

// Properties are read by name, so controls of different classes can share this. A property the
// control does not have yields 0, an empty string or false.
ProductTaggerLook controlLook(const QObject& control, const std::string& arrayId)
{
    const auto number = [&](const char* name) { return control.property(name).toInt(); };
    ProductTaggerLook look;
    look.arrayId = arrayId;
    look.listViewName = rt::fromQString(control.property("listviewname").toString());
    look.vendor = core::vendorText("v_id");
    look.availability = true;
    look.bmpColumn = number("bmp_column");
    look.bmpColumnDoubleClick = number("bmp_column_doubleclick");
    look.bmpColumn2 = number("bmp_column2");
    look.bmpColumn2DoubleClick = number("bmp_column2_doubleclick");
    look.bmpLocation = number("bmp_location");
    look.statusColumn = number("status_column");
    look.maximized = control.property("maximize_listview").toBool();
    return look;
}

std::string productArrayName(const std::string& arrayId)
{
    return rt::upperAscii(lists::openarray(rt::trimmed(arrayId)).name);
}

// An empty or blank name falls back to the array name, which makes the definition current as a
// side effect; a given name does not.
std::string productListViewName(const std::string& arrayId, const std::string& listViewName)
{
    const std::string given = rt::trimmed(listViewName);
    return given.empty() ? productArrayName(arrayId) : rt::upperAscii(given);
}

void runProductTagger(const ProductTaggerLook& look)
{
    const std::string id = rt::trimmed(look.arrayId);
    lists::TaggerArguments a;
    a.listName = productListViewName(id, look.listViewName);
    a.controlSource = productArrayName(id);
    a.initialColumn = "PRIMARYKEY";
    // For the id "ABC" the text is =MAKEARRAY("ABC").
    a.openText = "=MAKEARRAY(\"" + id + "\")";
    a.caption = look.caption;
    a.vendor = look.vendor;
    a.application = "KWANTA";
    a.showAvailability = look.availability;
    // The column numbers act only as switches here: a value of 5 selects the field JPGFNAME, not
    // column 5, and 0 leaves the picture out. The same goes for the other picture fields and the
    // status column.
    if (look.bmpColumn > 0)
        a.pictureColumn[0] = "JPGFNAME";
    if (look.bmpColumnDoubleClick > 0)
        a.doubleClickColumn[0] = "JPGFNAMED";
    if (look.bmpColumn2 > 0)
        a.pictureColumn[1] = "JPGFNAME2";
    if (look.bmpColumn2DoubleClick > 0)
        a.doubleClickColumn[1] = "JPGFNAME2D";
    a.imageLocation = look.bmpLocation;
    if (look.statusColumn > 0)
        a.statusColumn = "STATUSCOL";
    a.returnMarker = true;
    a.arrayId = id;
    a.disableNoItems[0] = true;
    a.disableNoneChecked[0] = look.disableNoneChecked;
    a.maximized = look.maximized;
    // The values are passed by position, as a.values() orders them.
    core::callProcedure("tagger_xxx", a.values());
}

std::vector<int> taggedListRows(const std::string& arrayId)
{
    std::vector<int> tagged;
    const ListRows rows = listRows(rt::trimmed(arrayId));
    if (!rows.array)
        return tagged;
    const lists::Marker m = lists::currentMarker();
    // Row numbers start at 1, and rows beyond the count are not reported even if they carry a
    // marker.
    for (int r = 1; r <= rows.count; ++r) {
        const Value& first = lists::arrayCell(*rows.array, r, 1);
        if (first.isCharacter() && lists::isTagged(first.text(), m))
            tagged.push_back(r);
    }
    return tagged;
}

void untagListRows(const std::string& arrayId, const std::vector<int>& rows)
{
    const ListRows list = listRows(rt::trimmed(arrayId));
    if (!list.array)
        return;
    const lists::Marker m = lists::currentMarker();
    // Rows are checked against the size of the array and not the count, so row numbers outside the
    // array are skipped.
    for (const int r : rows)
        if (r >= 1 && r <= list.array->rows())
            untag(*list.array, r, m);
}

void untagAllListRows(const std::string& arrayId)
{
    const ListRows list = listRows(rt::trimmed(arrayId));
    if (!list.array)
        return;
    const lists::Marker m = lists::currentMarker();
    // This goes through the whole array, past the count too, so no marker remains in rows that are
    // not shown.
    for (int r = 1; r <= list.array->rows(); ++r)
        untag(*list.array, r, m);
}

std::string withoutHotKey(std::string caption)
{
    // "Sherloc\<k:" becomes "Sherlock:".
    for (size_t at = caption.find("\\<"); at != std::string::npos; at = caption.find("\\<", at))
        caption.erase(at, 2);
    return rt::trimmed(caption);
}

} // namespace kw::orders
