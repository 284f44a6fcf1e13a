/*
 * Sorts the current order list by a chosen column, remembers that column as a preference per
 * screen and puts the current row back on a sensible place. ordarrmenu publishes the screen name
 * and direction as globals, runs the opening sort and then the vendor's sort menu; ordarrsort
 * reads those globals, so it depends on them being set. Arrays are sorted by a library routine and
 * cursors by rewriting their records. ordarrmenuRelease removes the globals when the screen
 * closes.
 */
#include "management/order_lists/order_sort.h"
#include "runtime/value/text_trim.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/frm_base.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_screen.h"
#include "core/utilities/utilities_text.h"
#include "lists/array_listview/array_sort.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "runtime/store/globals.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/compare.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QApplication>

#include <algorithm>
#include <optional>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kScreenName = "sab_scrnam";
constexpr const char* kDescending = "sab_descnd";
constexpr const char* kPrefer = "sab_prefer";

// Characters 3-5 of the screen name: its code ("p09" of "xxp09xxx").
std::string screenCode()
{
    const std::string name = lists::globalName(kScreenName);
    // A name shorter than five characters gives an empty code.
    return name.size() >= 5 ? name.substr(2, 3) : std::string();
}

// The key of the current row: column 3, f3 of a cursor's current record.
std::optional<Value> currentKey(const OrderList& list)
{
    const int row = lists::globalWhole(list.pointer);
    // A current-row global outside 1 to the count means there is no key to remember. For a cursor
    // the key then comes from the record it stands on, not from this row number.
    if (row < 1 || row > lists::globalWhole(list.count))
        return std::nullopt;
    if (!list.cursor)
        return cellOf(list, row, 3);
    rt::WorkArea& c = lists::listCursor(list.name);
    if (c.eof() || c.table().fieldIndex("F3") < 0)
        return std::nullopt;
    return c.value("f3");
}

// Orders values of the sort column; values that do not compare (a text
// beside a number) order by their kind.
int compareCells(const Value& a, const Value& b)
{
    try {
        return rt::compareValues(a, b);
    } catch (const rt::RuntimeError&) {
        // Subtracting the kinds still gives a consistent sign for values that cannot be compared,
        // so the sort does not stop on mixed columns.
        return static_cast<int>(a.kind()) - static_cast<int>(b.kind());
    }
}

// The cursor rewritten in the order of its field number `field`.
void sortCursor(rt::WorkArea& c, int field, bool descending)
{
    const int fields = c.table().fieldCount();
    // Fields count from 1 here. A preference of 0, meaning none is stored, leaves the order as it
    // is.
    if (field < 1 || field > fields)
        return;
    struct Row {
        std::vector<Value> values;
        bool deleted = false;
    };
    // All rows are held in memory and written back over the same records, so the deleted mark has
    // to travel with its row.
    std::vector<Row> rows;
    rows.reserve(c.reccount());
    for (uint32_t r = 1; r <= c.reccount(); ++r) {
        c.go(r);
        Row row;
        row.deleted = c.deleted();
        for (int f = 0; f < fields; ++f)
            row.values.push_back(c.value(f));
        rows.push_back(std::move(row));
    }
    // Rows with equal values keep their earlier order in both directions: 5, 9, 5 sorted
    // descending gives 9, the first 5, the second 5.
    std::stable_sort(rows.begin(), rows.end(), [field, descending](const Row& a, const Row& b) {
        const int order = compareCells(a.values[field - 1], b.values[field - 1]);
        return descending ? order > 0 : order < 0;
    });
    for (uint32_t r = 1; r <= rows.size(); ++r) {
        c.go(r);
        std::vector<std::pair<int, Value>> values;
        for (int f = 0; f < fields; ++f)
            values.emplace_back(f, rows[r - 1].values[f]);
        c.replace(values);
        c.setDeleted(rows[r - 1].deleted);
    }
    // The rewriting leaves the cursor on its last record.
    if (c.reccount() > 0)
        c.goTop();
}

// The row of the remembered key after a chosen sort: an array's first cell
// equal to it, else row 1; a cursor's row whose f3 equals it, else none.
void findKeyAgain(const OrderList& list, const std::optional<Value>& key)
{
    if (!list.cursor) {
        const int row = key ? arrayRowOf(list, *key) : 0;
        lists::setGlobalValue(list.pointer, Value::numeric(row > 0 ? row : 1, 0));
        return;
    }
    int row = 0;
    rt::WorkArea& c = lists::listCursor(list.name);
    if (key && c.table().fieldIndex("F3") >= 0) {
        int counted = 0;
        for (c.goTop(); !c.eof(); c.skip(1)) {
            // Rows are counted as they are passed, not taken from record numbers. On a match the
            // loop stops with the cursor standing on the record found.
            ++counted;
            if (rt::equalValues(c.value("f3"), *key, rt::TextMatch::Identical)) {
                row = counted;
                break;
            }
        }
    }
    lists::setGlobalValue(list.pointer, Value::numeric(row, 0));
    // A search that ran before the sort does not go on in the new order.
    lists::setGlobalValue("dfelem", Value::numeric(0, 0));
    lists::setGlobalValue("qscan", Value::character(""));
}

// The opening sort: row 1, or the current order's row looked up through the
// all-orders definition, whose settings then stay loaded.
void findCurrentOrder(const OrderList& list)
{
    lists::setGlobalValue(list.pointer, Value::numeric(1, 0));
    // An empty list or no current order keeps row 1.
    if (lists::globalWhole(list.count) == 0 || lists::globalWhole("orecno") <= 0)
        return;
    const std::string allOrders = vendorFieldText("varr_a09");
    if (!allOrders.empty())
        core::callProcedure("findxxline", {Value::character(allOrders), Value::character("m.o_id"),
                                           Value::numeric(0, 0), Value::numeric(1, 0)});
}

std::string sortTitle(int column)
{
    const std::string screen = lists::globalName(kScreenName);
    std::string title;
    if (rt::upperAscii(screen) == "XXT09XXX")
        title = classes::captionByKey("_SAP14B27W", "");
    else if (rt::upperAscii(screen) == "XXE09XXX")
        title = classes::captionByKey("_SAP0OXRXR", "");
    if (!title.empty())
        title += " - ";
    // Column 3 takes its name from the vendor field vsob_col3.
    return title + classes::captionByKey("_SAS0M7IYZ", "") + " " + vendorFieldText("vsob_col" + std::to_string(column));
}

// The window of the screen gets the title.
void titleWindow(const std::string& screen, const std::string& title)
{
    const QString name = rt::toQString(screen);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A form of the program gets the title through its own caption; another window with that
        // name gets a plain window title.
        if (auto* form = qobject_cast<classes::frm_base*>(w))
            form->setCaption(rt::toQString(title));
        else
            w->setWindowTitle(rt::toQString(title));
    }
}

} // namespace

std::string sortPreferenceName(std::string_view screenCode) { return "prfsab_" + rt::trimmed(screenCode); }

void ordarrmenu(std::string_view code, bool descending, std::string_view menuKind, bool cursor)
{
    rt::Globals& g = core::programRuntime().globals;
    // The globals come first because the sort below reads the screen code and direction from them:
    // code "p09" becomes "xxp09xxx". Column 0 then asks for the stored preference.
    g.setPublic(kScreenName, Value::character("xx" + rt::trimmed(code) + "xxx"));
    g.setPublic(kDescending, Value::numeric(descending ? 1 : 0, 0));
    g.setPublic(kPrefer, Value::numeric(0, 0));
    ordarrsort(0, false, false, cursor);
    core::runVenscreen(core::venscreen(menuKind, "m"));
}

void ordarrmenuRelease()
{
    rt::Globals& g = core::programRuntime().globals;
    for (const char* name : {kScreenName, kDescending, kPrefer})
        while (g.release(name)) {}
}

void ordarrsort(int column, bool refresh, bool rebuild, bool cursor)
{
    OrderList list = currentOrderList(cursor);
    // The key has to be read before the rows move or the list is rebuilt; the opening sort has
    // none to remember.
    const std::optional<Value> key = column != 0 ? currentKey(list) : std::nullopt;

    const std::string code = screenCode();
    const std::string preference = sortPreferenceName(code);
    const int stored = lists::globalWhole(preference);
    const int prefer = column != 0 ? column : stored;
    lists::setGlobalValue(kPrefer, Value::numeric(prefer, 0));
    // The preference is written out only when it changed, and before the rebuild below, as
    // ordarrmake chooses by it.
    if (prefer != stored) {
        lists::setGlobalValue(preference, Value::numeric(prefer, 0));
        core::callProcedure("makememvar", {Value::logical(true), Value::character("prf*"), Value::logical(false)});
    }
    // The members of a pair differ only between column 1 and the rest. Going from 1 to 3 rebuilds
    // the list; going from 3 to 4 just sorts it again.
    if (rebuild && column > 0 && (stored == 1) != (prefer == 1)) {
        ordarrmake(code);
        // The other definition may give its list other names, so they are read again.
        list = currentOrderList(cursor);
    }

    core::callProcedure("wait_omp");
    const bool descending = lists::globalWhole(kDescending) == 1;
    if (lists::globalWhole(list.count) > 0) {
        if (list.cursor)
            sortCursor(lists::listCursor(list.name), prefer, descending);
        else
            lists::sortArrayRows(lists::listArray(list.name), prefer, descending);
    }
    if (column == 0)
        findCurrentOrder(list);
    else
        findKeyAgain(list, key);

    const std::string screen = lists::globalName(kScreenName);
    if (rt::upperAscii(screen) != "XXP09XXX")
        titleWindow(screen, sortTitle(prefer));
    if (refresh)
        core::callProcedure("show_gets");
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

// Returns the definition it built from, chosen by the stored preference: 1 takes the "c" field,
// anything else the "n" field.
std::string ordarrmake(std::string_view code)
{
    const std::string trimmed = rt::trimmed(code);
    const bool byCustomer = lists::globalWhole(sortPreferenceName(trimmed)) == 1;
    const std::string id = vendorFieldText("varr_" + trimmed + (byCustomer ? "c" : "n"));
    core::callProcedure("wait_omp");
    core::callProcedure("makearray", {Value::character(id), Value::logical(false)});
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    return id;
}

} // namespace kw::management
