/*
 * Puts a list view into a target widget and fills it, reusing the list already there when its kind
 * and name match and otherwise building one from the definition tables. A fill then runs in a
 * fixed order: requery, checked rows, counts, sort, widths, colours. The target's _Interface and
 * _ListViewName properties record what it shows and decide on reuse at the next call. Prechecks
 * repeat the checking and colouring on an existing list without reading its data again.
 */
#include "lists/listview_setup/listview_setup.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/cnt_navigation.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/definition_rows.h"
#include "lists/listview_setup/list_properties.h"
#include "lists/listview_setup/listview_columns.h"
#include "lists/listview_setup/listview_ledger.h"
#include "lists/listview_setup/object_utilities.h"
#include "lists/listview_setup/programmer_message.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QColor>

#include <algorithm>

namespace kw::lists {

using rt::CellProperty;
using rt::Value;

namespace {

// The object names under which createList registers the two widgets and interfaceIn and listViewIn
// find them again.
constexpr const char* kInterfaceName = "Cnt_Interface";
constexpr const char* kListName = "Ole_ListView";
constexpr int kRowHeight = 22;
constexpr int kPixelsPerHeaderCharacter = 8;
constexpr int kWidestItemMargin = 15;

constexpr const char* kBothValueAndCode =
    "There are values in BOTH lvi.Lv_value and lvi.Lv_method.  ListView_Setup in Tessivane requires that ONLY ONE "
    "of these fields contain a value.";
constexpr const char* kNeitherValueNorCode =
    "There are NO VALUES in either lvi.Lv_value and lvi.Lv_method.  ListView_Setup in Tessivane requires ONE of "
    "these fields to contain a value.";

// The list's painting is held while it is filled and always let go.
class ListLock {
public:
    // Unlocking in the destructor covers an exception during the fill. The list is held by
    // reference and must outlive the lock.
    explicit ListLock(rt::ListView& list) : list_(list) { list_.setLocked(true); }
    ~ListLock() { list_.setLocked(false); }
    // A copy would unlock the list when it is destroyed, while the first lock is still meant to
    // hold.
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    rt::ListView& list_;
};

std::string propertyText(const QObject& o, const char* name) { return listPropertyText(o, name); }

// Red is in the lowest byte: 255 is pure red, and 192 + 192 * 256 + 192 * 65536 is a light grey.
QColor qColour(int32_t n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

// Text that does not evaluate is taken literally, so a definition may hold plain words without
// quotes.
Value evaluatedOrText(const std::string& text)
{
    try {
        return core::programRuntime().interpreter.evaluator().evaluate(text);
    } catch (const rt::RuntimeError&) {
        return Value::character(text);
    }
}

// The list-level rows: a value becomes a property of the list (evaluated
// when the list already has that property, else kept as text), code is kept
// as text for the list's events to run.
void applyListRows(ole_listview& list, const std::vector<InstalledRow>& rows)
{
    for (const InstalledRow& row : rows) {
        // Rows that name a column are left to listview_columns.
        if (!row.column.empty() || row.property.empty())
            continue;
        const bool hasValue = !row.value.empty();
        const bool hasCode = !trimmed(row.method).empty();
        // A row must carry exactly one of value and code. Either mistake shows a message and skips
        // that row alone.
        if (hasValue && hasCode) {
            programmer_message(kBothValueAndCode, row.value);
            continue;
        }
        if (!hasValue && !hasCode) {
            programmer_message(kNeitherValueNorCode, row.key);
            continue;
        }
        try {
            // The order of these cases matters. Code is stored as it stands, a dotted name is
            // followed as a path, a new property is added as raw text and an existing one gets the
            // evaluated value. Raw text suits properties such as _colortheme, which listTheme
            // would read as "" if they held anything but text.
            if (hasCode)
                rt::addObjectProperty(&list, row.property, Value::character(row.method));
            else if (row.property.find('.') != std::string::npos)
                rt::setObjectPropertyByPath(&list, row.property, evaluatedOrText(row.value));
            else if (!rt::objectHasProperty(&list, row.property))
                rt::addObjectProperty(&list, row.property, Value::character(row.value));
            else
                rt::setObjectProperty(&list, row.property, evaluatedOrText(row.value));
        } catch (const rt::RuntimeError& e) {
            definitionFault(list.listName(), {}, row.property, row.key, row.value, e.what());
        }
    }
}

// The old list goes with its container; it is deleted once control is back
// in the event loop, as the set-up may run from one of its own events.
void retire(cnt_navigation* host)
{
    // Deletion waits for the event loop, so until then the old host is still a child of the
    // target. Hiding it and clearing its name keep it out of sight and let interfaceIn find the
    // new host instead.
    host->hide();
    host->setObjectName(QString());
    host->deleteLater();
}

// Creates host and list and applies the definition. Qt's parent chain owns both: the list belongs
// to the host and the host to the target, so the returned reference is valid until the host is
// deleted.
ole_listview& createList(QWidget& target, const ListViewSetup& s, const std::string& kind)
{
    auto* host = new cnt_navigation(&target);
    host->setObjectName(QString::fromLatin1(kInterfaceName));
    // The kind is compared without regard to case; a bare list starts at the top, any other kind
    // leaves room for the caption strip.
    host->anchorBelow(rt::upperAscii(kind) == kListViewOnly ? 0 : kCaptionStrip);
    host->show();
    auto* list = new ole_listview(host);
    list->setObjectName(QString::fromLatin1(kListName));
    host->fillWith(list);
    list->setHeaderHeight(kRowHeight);
    list->setRowHeight(kRowHeight);
    // The 96 logical fonts are the list's standard ones.
    list->setHeaderHotTracking(true);
    // Source and key must be set before listview_columns runs, which finds its rows by the vendor
    // and tries source expressions on the data.
    list->setControlSource(rt::toQString(s.source));
    list->setDefinitionKey(s.vendor, kApplicationKey, s.list);

    core::TableUse lvi(core::kListViewArea);
    // Comes before the grid colour, as these rows may add the theme property that the next line
    // reads.
    applyListRows(*list, installedRows({s.vendor, kApplicationKey, s.list}));
    list->setGridLineColor(qColour(ThemeColours(listTheme(*list)).colour("LR2BC")));
    list->setGridLineWidth(1);
    list->setGridLines(true);
    listview_columns(*host, s.list);
    return *list;
}

// Rows whose CHECKED cell is ".T." join the checked set, each key once in
// the list's life (a re-read must not check again what the user unchecked).
void takeCheckedRows(ole_listview& list)
{
    const int checked = list.columnPosition(QStringLiteral("CHECKED"));
    if (checked == 0 || list.rowCount() == 0)
        return;
    std::vector<int> rows;
    // Collects row numbers in one pass over the column; the keys are matched to them in a second
    // pass below.
    list.scanColumnTexts(checked, [&](int r, const std::string& t) {
        if (nameKey(t) == ".T.")
            rows.push_back(r);
    });
    if (rows.empty())
        return;
    const int key = list.columnPosition(QStringLiteral("PRIMARYKEY"));
    if (key == 0) {
        programmer_message("The list-view definition \"" + list.listName() +
                           "\" has a CHECKED column but no PRIMARYKEY column to check rows by.");
        return;
    }
    size_t next = 0;
    // Walks the keys alongside the collected rows, relying on both scans visiting rows in the same
    // order. With rows 2 and 5 collected, row 1 is passed over, row 2 takes its key, and the next
    // match is row 5.
    list.scanColumnTexts(key, [&](int r, const std::string& k) {
        if (next >= rows.size() || rows[next] != r)
            return;
        ++next;
        const std::string element = ole_listview::checkElement(k);
        // firstPrecheck stands first so that it is asked about every such key, even one that is
        // already in the checked set.
        if (list.firstPrecheck(element) && !list.isInCheckedSet(element))
            list.appendToCheckedSet(element);
    });
}

// The check pictures from the checked set; answers how many rows show
// checked. Nothing changes while the set is empty.
int showChecks(ole_listview& list)
{
    const int rows = list.rowCount();
    if (rows == 0 || list.checkedItems().empty())
        return 0;
    const int box = list.columnPosition(QStringLiteral("CHECKBOX"));
    const int key = list.columnPosition(QStringLiteral("PRIMARYKEY"));
    if (box == 0 || key == 0) {
        programmer_message("The list-view definition \"" + list.listName() + "\" has checked rows but no " +
                           (box == 0 ? "CHECKBOX" : "PRIMARYKEY") + " column to show them by.");
        return 0;
    }
    // The first row stands for the whole column here; the test above has made sure that it exists.
    if (!list.isCheckBox(1, box))
        return 0;
    // Counts rows, not entries of the set, so a checked key that has no row in the list adds
    // nothing.
    int count = 0;
    std::vector<Value> pictures;
    pictures.reserve(static_cast<size_t>(rows));
    std::string element;
    // Adds one picture for each row, checked or not, so the single fill below also clears the
    // check marks of rows no longer in the set.
    list.scanColumnTexts(key, [&](int, const std::string& k) {
        element.assign("<tag>").append(k).append("</tag>");
        const bool on = list.isInCheckedSet(element);
        count += on ? 1 : 0;
        pictures.push_back(Value::integer(on ? rt::ListView::kCheckedPicture : rt::ListView::kUncheckedPicture));
    });
    list.fillColumn(box, CellProperty::PictureIndex, pictures);
    return count;
}

void reportCounts(QWidget& target, int rows, int checked)
{
    // The counts go to the parent of the target, and a target without one is simply not reported.
    QObject* parent = target.parent();
    if (!parent)
        return;
    std::vector<Value> args{Value::numeric(rows, 0), Value::numeric(checked, 0)};
    rt::callCallback(parent, "counters_", args);
}

void fitWidestItems(ole_listview& list)
{
    for (int c = 1; c <= list.columnCount(); ++c) {
        rt::ListViewColumn* column = list.column(c);
        // A column is fitted only if the list has a property named after it, which a list-level
        // row of the definition can add.
        if (!rt::objectHasProperty(&list, "_WIDTHOFWIDESTITEM_" + rt::fromQString(column->name())))
            continue;
        // The header width is estimated at 8 pixels a character. "Description" gives 11 * 8 = 88,
        // so with a widest cell of 50 the column becomes 88 + 15 = 103 wide.
        const int header =
            static_cast<int>(trimmed(rt::fromQString(column->header()->text())).size()) * kPixelsPerHeaderCharacter;
        column->setWidth(std::max(list.widestCellWidth(c), header) + kWidestItemMargin);
    }
}

// Leaves an empty list alone, since there is no row 1 to highlight.
void colourAndFocusFirstRow(ole_listview& list)
{
    if (list.rowCount() == 0)
        return;
    listview_ledger(list, list.rowCount());
    list.setHighlightedRow(1);
}

} // namespace

cnt_navigation* interfaceIn(const QWidget& target)
{
    return target.findChild<cnt_navigation*>(QString::fromLatin1(kInterfaceName), Qt::FindDirectChildrenOnly);
}

// Gives null both when the target has no host and when the host holds no list.
ole_listview* listViewIn(const QWidget& target)
{
    const cnt_navigation* host = interfaceIn(target);
    return host ? host->findChild<ole_listview*>(QString::fromLatin1(kListName), Qt::FindDirectChildrenOnly) : nullptr;
}

ole_listview& listview_setup(QWidget& target, const ListViewSetup& s)
{
    // The default also keeps kind from being empty, so it cannot match the blank _Interface of a
    // target that has not been set up.
    const std::string kind = s.kind.empty() ? std::string("ListView") : s.kind;
    QObject* form = find_target_form(&target);
    QWidget* window = form ? qobject_cast<QWidget*>(form) : target.window();
    rt::PaintLock formLock(window);
    rt::SelectionGuard selection(rt::workAreas());

    prop_add(&target, "_Interface", Value::character(""));
    prop_add(&target, "_ListViewName", Value::character(""));
    ole_listview* list = nullptr;
    if (cnt_navigation* host = interfaceIn(target)) {
        list = listViewIn(target);
        // Kind and name are compared exactly, so a difference in case alone rebuilds the list.
        if (!list || propertyText(target, "_Interface") != kind || propertyText(target, "_ListViewName") != s.list) {
            retire(host);
            list = nullptr;
        } else {
            list->clearRows();
        }
    }

    // Opened before createList, which already looks up a theme colour, and closed after the rows
    // are coloured.
    core::TableUse cth(core::kColourThemeArea);
    // A reused list keeps its columns and properties and takes just the new source, so changes to
    // the definition tables do not reach it here.
    if (!list)
        list = &createList(target, s, kind);
    else
        list->setControlSource(rt::toQString(s.source));

    {
        // Holds painting until the end of this block, so the list appears filled, sorted and
        // coloured in one go.
        ListLock painting(*list);
        // Blanked so that "No Items..." is not set while the rows are being loaded; it is put back
        // once the fill is done.
        list->setEmptyText(QString());
        list->setCommandTexts(s.openText, s.interfaceText, s.closeText);
        list->requery();
        const int rows = list->rowCount();
        // Must come before showChecks, which draws the boxes from the set that this call extends.
        takeCheckedRows(*list);
        reportCounts(target, rows, showChecks(*list));
        list->resetHoverState();
        list->clearcolumnheaders();
        // Sorting precedes the colouring below, because stripes, grey rows and the highlight all
        // go by row number.
        if (!list->initialSortColumn().empty() && rows > 0)
            list->sortcolumn(list->columnPosition(rt::toQString(list->initialSortColumn())), false, false, 0, 0, true,
                             list->initialSortAscending());
        fitWidestItems(*list);
        colourAndFocusFirstRow(*list);
        list->setEmptyText(QStringLiteral("No Items..."));
        list->setVisible(true);
    }
    if (!s.noFocus)
        list->setFocus();

    cth.close();
    // Written last, so if building a different list stops on an exception the old values remain,
    // and the next call rebuilds instead of reusing a half-made list.
    rt::setObjectProperty(&target, "_Interface", Value::character(kind));
    rt::setObjectProperty(&target, "_ListViewName", Value::character(s.list));
    return *list;
}

// Takes over rows newly marked as checked, reports the counts again and recolours. It neither
// requeries nor sorts, does nothing when the target has no list, and moves the highlight back to
// row 1.
void listview_prechecks(QWidget& target)
{
    ole_listview* list = listViewIn(target);
    if (!list)
        return;
    rt::SelectionGuard selection(rt::workAreas());
    core::TableUse cth(core::kColourThemeArea);
    takeCheckedRows(*list);
    reportCounts(target, list->rowCount(), showChecks(*list));
    colourAndFocusFirstRow(*list);
}

} // namespace kw::lists
