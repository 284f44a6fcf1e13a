/*
 * Shows a pick-list array in a list view and remembers how the user arranged its columns. onInit
 * runs build once: makearray delivers the array's name, count and column count, makeColumns
 * creates the columns, applySavedLayout moves and sizes them, and showRows binds them to a cursor
 * copy. fillRows repeats the array and row steps for columns that exist already. Header events
 * arrive through listEvent, where allowSort_ carries a veto from resizing or moving a column to
 * the next headerClick. saveLayout writes names and widths in the form parseSavedLayout reads.
 */
#include "mainwindow/orders_list/ole_outlookbblistview.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_build.h"
#include "lists/built/list_cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/value/codepage.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace kw::mainwindow {

using rt::Value;

namespace {

// Gives at least one item: empty text yields one empty item, and "a,,b" yields "a", "" and "b", so
// positions in parallel lists stay aligned.
std::vector<std::string> splitCommas(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(
            core::trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// VAL of a width item: its leading number, 0 when there is none.
int widthValue(const std::string& item) { return std::atoi(item.c_str()); }

std::string globalTextOr(std::string_view name)
{
    const Value v = core::globalValue(name);
    return v.isCharacter() ? v.text() : std::string{};
}

std::string fieldText(rt::WorkArea& w, std::string_view field)
{
    const Value v = w.value(field);
    return v.isCharacter() ? v.text() : std::string{};
}

// The sort pictures: the installation's icons when it has them, else drawn.
QPixmap sortPicture(bool ascending)
{
    QPixmap p(9, 9);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(96, 96, 96));
    g.setPen(Qt::NoPen);
    const QPolygon up({QPoint(4, 1), QPoint(8, 7), QPoint(0, 7)});
    const QPolygon down({QPoint(0, 1), QPoint(8, 1), QPoint(4, 7)});
    g.drawPolygon(ascending ? up : down);
    return p;
}

// Keeps the caller's selected work area however a step ends.
struct KeepSelected {
    int area = rt::workAreas().selected();
    ~KeepSelected()
    {
        // An exception leaving a destructor would end the program, so a failed select is dropped.
        try {
            rt::workAreas().select(area);
        } catch (...) {
        }
    }
};

// The layout table open for one step, closed again afterwards.
struct LayoutTable {
    rt::WorkArea* area = nullptr;
    LayoutTable()
    {
        core::xxopen(core::kOrdersListLayoutArea);
        area = rt::workAreas().find(core::kOrdersListLayoutArea);
    }
    ~LayoutTable()
    {
        try {
            if (rt::workAreas().used(core::kOrdersListLayoutArea))
                rt::workAreas().close(core::kOrdersListLayoutArea);
        } catch (...) {
        }
    }
    // The row of the list, or false.
    bool find(const std::string& id)
    {
        if (!area)
            return false;
        // On success the record pointer stays on the row found, and the callers read or write that
        // row. The id must come trimmed, since only the stored side is trimmed here.
        for (area->goTop(); !area->eof(); area->skip(1)) {
            const Value v = area->value("a_id");
            if (v.isCharacter() && core::trimmed(v.text()) == id)
                return true;
        }
        return false;
    }
};

} // namespace

// With widths 50 and 80 the dividers tested are 0, 50 and 130: x = 132 is 2 away from 130 and is
// refused, x = 90 is not. No widths means no divider, not even at 0.
bool nearDivider(const std::vector<int>& widths, int x)
{
    int total = 0;
    for (int w : widths) {
        if (std::abs(x - total) <= 4)
            return true;
        total += w;
        if (std::abs(x - total) <= 4)
            return true;
    }
    return false;
}

SavedLayout parseSavedLayout(const std::string& order, const std::string& widths)
{
    SavedLayout out;
    if (!core::trimmed(order).empty())
        out.names = splitCommas(order);
    if (!core::trimmed(widths).empty())
        for (const std::string& w : splitCommas(widths)) {
            // A leading digit is required, so "40,abc,-3" gives 40, -1 and -1, and a negative
            // value can serve as the mark for no width.
            const bool number = !w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) != 0);
            out.widths.push_back(number ? widthValue(w) : -1);
        }
    return out;
}

ole_outlookbblistview::ole_outlookbblistview(QWidget* parent) : rt::ListView(parent)
{
    setObjectName(QStringLiteral("ole_outlookbblistview"));
    // Errors are caught inside the slot because Qt does not support exceptions passing through its
    // signal delivery. listEvent is virtual, so a derived list sees the event first.
    connect(this, &rt::ListView::eventRaised, this,
            [this](const rt::ListViewEvent& e) { rt::reportingUiErrors([&] { listEvent(e); }); });
}

void ole_outlookbblistview::onInit()
{
    if (!built_)
        build();
}

void ole_outlookbblistview::build()
{
    // Set before the work starts, so onInit does not build a second time even if a step below
    // throws.
    built_ = true;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<rt::Form*>(w)) {
            parentWindow_ = f->objectName();
            break;
        }
    allowSort_ = true;
    // The drawn pictures go in first, and the icon files then load into the same slots.
    // headerClick relies on slot 1 meaning ascending and slot 2 descending.
    setPicture(1, sortPicture(true));
    setPicture(2, sortPicture(false));
    loadPicture(1, QStringLiteral("images\\asc.ico"));
    loadPicture(2, QStringLiteral("images\\desc.ico"));
    setIncrementalSearch(true);
    setColumnsMovable(true);
    setHeaderToolTips(false);
    if (arrayId_.trimmed().isEmpty())
        return;
    KeepSelected keep;
    const lists::ListDefinition d = lists::makearray(rt::fromQString(arrayId_.trimmed()));
    arrayName_ = d.name;
    countName_ = d.count;
    arrayColumns_ = d.columns;
    makeColumns();
    applySavedLayout();
    const Value n = core::globalValue(countName_);
    showRows(n.isNumber() ? static_cast<int>(n.number()) : 0);
}

// The widths decide how many columns there are. Widths "60,80" with the prompts "Order" give two
// columns, "1Order" at 65 and "2" without a caption at 85; blank widths give one column of 55.
void ole_outlookbblistview::makeColumns()
{
    std::string widths = core::trimmed(globalTextOr("col_width"));
    if (widths.empty())
        widths = "50";
    const std::vector<std::string> widthItems = splitCommas(widths);
    const std::vector<std::string> prompts = splitCommas(globalTextOr("arr_prompt"));
    const int count = static_cast<int>(widthItems.size());
    addColumns(count);
    const rt::Globals& g = core::programRuntime().globals;
    for (int i = 1; i <= count; ++i) {
        rt::ListViewColumn* c = column(i);
        const std::string caption = i <= static_cast<int>(prompts.size()) ? prompts[static_cast<size_t>(i - 1)] : "";
        c->setObjectName(QString::number(i) + rt::toQString(caption));
        c->header()->setText(rt::toQString(caption));
        c->header()->setContentType(rt::kContentText);
        c->header()->setPictureIndex(1);
        c->setWidth(widthValue(widthItems[static_cast<size_t>(i - 1)]) + 5);
        if (i + 1 <= arrayColumns_) {
            const rt::ArrayValue& a = const_cast<rt::Globals&>(g).array(arrayName_);
            // The type comes from the first array row alone. Without such a row, or with an array
            // that is too narrow, the column keeps the type it has.
            if (a.rows() >= 1 && a.twoDimensional() && a.cols() >= i + 1) {
                const Value& first = a.at(1, i + 1);
                if (first.isNumber())
                    c->setDataType(rt::ColumnDataType::Number);
                else if (first.isDate())
                    c->setDataType(rt::ColumnDataType::Date);
            }
        }
    }
}

void ole_outlookbblistview::applySavedLayout()
{
    // Declared before the table so that it is destroyed after it: the area is selected again once
    // the layout table is closed.
    KeepSelected keep;
    LayoutTable t;
    if (!t.find(rt::fromQString(arrayId_.trimmed())))
        return;
    const SavedLayout saved = parseSavedLayout(fieldText(*t.area, "col_order"), fieldText(*t.area, "col_width"));
    for (size_t i = 0; i < saved.names.size() && static_cast<int>(i) < columnCount(); ++i) {
        rt::ListViewColumn* c = columnNamed(saved.names[i]);
        if (!c)
            continue;
        c->setIndex(static_cast<int>(i) + 1);
        if (i < saved.widths.size() && saved.widths[i] >= 0)
            c->setWidth(saved.widths[i]);
    }
}

void ole_outlookbblistview::showRows(int count)
{
    empty_ = count == 0;
    if (empty_) {
        clearRows();
        return;
    }
    KeepSelected keep;
    lists::array2cursor(arrayName_);
    setControlSource(rt::toQString(arrayName_));
    // With four array columns, list columns 1 to 3 read F2 to F4; a column beyond that gets no
    // text source.
    for (int i = 1; i <= columnCount(); ++i)
        if (i + 1 <= arrayColumns_)
            column(i)->sources()->setTextSource(QStringLiteral("F%1").arg(i + 1));
    requery();
}

// The columns are left as they are, so the user's order and widths survive a refill.
void ole_outlookbblistview::fillRows()
{
    if (arrayId_.trimmed().isEmpty())
        return;
    KeepSelected keep;
    const lists::ListDefinition d = lists::makearray(rt::fromQString(arrayId_.trimmed()));
    arrayName_ = d.name;
    countName_ = d.count;
    arrayColumns_ = d.columns;
    const Value n = core::globalValue(countName_);
    showRows(n.isNumber() ? static_cast<int>(n.number()) : 0);
}

QString ole_outlookbblistview::arrayText(int row, int arrayColumn) const
{
    if (empty_ || row < 1 || row > rowCount() || arrayColumn < 1 || arrayColumn > arrayColumns_)
        return {};
    rt::WorkArea* w = rt::workAreas().find(rt::workAreas().areaOf(arrayName_));
    if (!w)
        return {};
    const uint32_t at = w->recno();
    // recordNumber turns the list row into a cursor record. The pointer is moved for the read and
    // put back when it stood on an existing record.
    w->go(static_cast<uint32_t>(recordNumber(row)));
    const Value v = w->value("F" + std::to_string(arrayColumn));
    if (at >= 1 && at <= w->reccount())
        w->go(at);
    return v.isCharacter() ? rt::toQString(core::trimmed(v.text())) : QString();
}

void ole_outlookbblistview::saveLayout()
{
    const std::string id = rt::fromQString(arrayId_.trimmed());
    // Destroy calls this too, so the program runtime may already be gone; without an id or columns
    // there is nothing to store.
    if (id.empty() || columnCount() == 0 || !core::hasProgramRuntime())
        return;
    KeepSelected keep;
    LayoutTable t;
    if (!t.area)
        return;
    if (!t.find(id)) {
        t.area->appendBlank();
        t.area->replace("a_id", Value::character(id));
    }
    std::string names;
    std::string widths;
    // Names and widths are written in the same order with one comma between items, which lets
    // applySavedLayout pair them by position.
    for (int i = 1; i <= columnCount(); ++i) {
        if (i > 1) {
            names += ",";
            widths += ",";
        }
        names += rt::fromQString(column(i)->name());
        widths += std::to_string(column(i)->width());
    }
    t.area->replace("col_order", Value::character(names));
    t.area->replace("col_width", Value::character(widths));
    t.area->flush();
}

HeaderSort ole_outlookbblistview::headerClick(int col, int x)
{
    if (!allowSort_) {
        allowSort_ = true;
        return HeaderSort::None;
    }
    if (col < 1 || col > columnCount())
        return HeaderSort::None;
    std::vector<int> widths;
    for (int i = 1; i <= col; ++i)
        widths.push_back(column(i)->width());
    if (nearDivider(widths, x))
        return HeaderSort::None;
    rt::ListViewColumnHeader* clicked = column(col)->header();
    // Read before the loop resets the headers. A header without a picture sorts ascending, one
    // showing slot 1 descending, and one showing slot 2 ascending again.
    const bool showsAscending = clicked->contentType() != rt::kContentText && clicked->pictureIndex() == 1;
    const HeaderSort sort = showsAscending ? HeaderSort::Descending : HeaderSort::Ascending;
    for (int i = 1; i <= columnCount(); ++i) {
        column(i)->header()->setContentType(rt::kContentText);
        column(i)->header()->setPictureIndex(1);
    }
    clicked->setContentType(rt::kContentTextAndPicture);
    clicked->setPictureIndex(sort == HeaderSort::Ascending ? 1 : 2);
    setLocked(true);
    sortBy(sort == HeaderSort::Ascending ? col : -col);
    setKeyPressColumn(col);
    setLocked(false);
    show();
    if (rowCount() > 0)
        ensureRowVisible(highlightedRow() > 0 ? highlightedRow() : 1);
    return sort;
}

void ole_outlookbblistview::listEvent(const rt::ListViewEvent& e)
{
    using K = rt::ListViewEventKind;
    switch (e.kind) {
    case K::HeaderLClick: headerClick(e.column, e.x); break;
    case K::HeaderDividerLDoubleClick:
        if (e.column > 0) {
            if (rt::ListViewColumn* c = column(e.column); c && c->resizable())
                c->setWidth(-1);
            allowSort_ = false;
        }
        break;
    // These actions happen on the header as well, so the veto keeps a click that follows from
    // sorting the list.
    case K::ColumnResize:
    case K::HeaderLDoubleClick:
    case K::ColumnMoveBegin: allowSort_ = false; break;
    case K::ColumnMoved:
        // The column now first is the one typed characters search in.
        if (e.newPosition == 1 || e.column == 1)
            setKeyPressColumn(1);
        break;
    default: break;
    }
}

} // namespace kw::mainwindow
