/*
 * Fills a tree widget, used as a flat list, from a global array or a work area, and ties the
 * current row's number to a control source. Requery rebuilds the rows through addRow and keeps
 * firstColumn_, and for a work area records_, in step with them. A move by the user goes through
 * rowMoved, which stores the number and then reports the change; onRefresh brings the number back
 * from the source. Code that moves the row itself raises quiet_ meanwhile, so it is not taken for
 * the user. Row and column numbers seen by callers start at 1, and row 0 means none.
 */
#include "classes/base_controls/list_box.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_controls/developer_tip.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace kw::classes {

using rt::Value;

namespace {

std::string cellText(const Value& v)
{
    // Objects and arrays have no text form here and show as an empty cell.
    if (v.isCharacter())
        return v.text();
    if (v.isObject() || v.isArray())
        return {};
    return rt::valueText(v, rt::settings());
}

const QColor kGreyed(128, 128, 128);

} // namespace

ListBox::ListBox(QWidget* parent, const char* className) : QTreeWidget(parent)
{
    setObjectName(QString::fromLatin1(className));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(1);
    header()->setStretchLastSection(true);
    header()->setMinimumSectionSize(1); // spacer columns one pixel wide
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        // quiet_ is a counter, not a flag, so one guarded step may run inside another without
        // ending the outer guard early.
        if (quiet_ == 0)
            rt::reportingUiErrors([this] { rowMoved(); });
    });
}

void ListBox::setRowSource(const QString& source)
{
    rowSource_ = source.trimmed();
    // Before onInit the source is just remembered, and onInit then does the first fill; later
    // changes fill the list at once.
    if (initialised_)
        Requery();
}

void ListBox::setRowSourceType(int type) { sourceType_ = type; }

void ListBox::onInit()
{
    initialised_ = true;
    Requery();
}

void ListBox::setListColumns(int n)
{
    columns_ = std::max(1, n);
    setColumnCount(columns_);
    applyWidths();
}

void ListBox::setColumnWidths(const QString& widths)
{
    widths_ = widths;
    applyWidths();
}

void ListBox::applyWidths()
{
    const QStringList parts = widths_.split(',', Qt::SkipEmptyParts);
    for (int c = 0; c < columnCount(); ++c) {
        // With three columns, "40,120" sets the first two and lets the last one stretch over the
        // rest. Empty parts are skipped, so "40,,120" gives 120 to the second column.
        if (c < parts.size())
            setColumnWidth(c, parts[c].trimmed().toInt());
    }
    header()->setStretchLastSection(parts.size() < columnCount() || columnCount() == 1);
}

int ListBox::listIndex() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

int ListBox::listCount() const { return topLevelItemCount(); }

void ListBox::storeIndex(int row)
{
    if (!source_.trimmed().isEmpty())
        writeControlSource(rt::fromQString(source_), Value::numeric(row, 0));
}

// A row outside the list clears the selection and stores 0 in the control source. quiet_ keeps
// rowMoved out, so the number is written once and no change is reported.
void ListBox::setListIndex(int row)
{
    ++quiet_;
    if (row >= 1 && row <= topLevelItemCount()) {
        QTreeWidgetItem* item = topLevelItem(row - 1);
        setCurrentItem(item);
        scrollToItem(item);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
        row = 0;
    }
    --quiet_;
    storeIndex(row);
}

Value ListBox::value() const { return Value::numeric(listIndex(), 0); }

void ListBox::setValue(const Value& v) { setListIndex(v.isNumber() ? static_cast<int>(v.number()) : 0); }

void ListBox::addRow(const std::vector<std::string>& cells)
{
    auto* item = new QTreeWidgetItem(this);
    // A backslash in front of the first cell greys the whole row and is not displayed: "\Closed"
    // shows as "Closed".
    const bool greyed = !cells.empty() && !cells[0].empty() && cells[0][0] == '\\';
    for (size_t c = 0; c < cells.size(); ++c) {
        const std::string shown = c == 0 && greyed ? cells[0].substr(1) : cells[c];
        item->setText(static_cast<int>(c), rt::toQString(shown));
        if (greyed)
            item->setForeground(static_cast<int>(c), kGreyed);
    }
    if (rowHeight_ > 0)
        item->setSizeHint(0, QSize(0, rowHeight_));
    // The first cell is kept as it came, backslash included, and List returns it from here. One
    // entry per row is needed, since List indexes by row number.
    firstColumn_.push_back(cells.empty() ? std::string() : cells[0]);
}

void ListBox::fillFromArray()
{
    rt::Globals& g = core::programRuntime().globals;
    const std::string name = rt::fromQString(rowSource_);
    // A name that is missing or is no array leaves the list empty without an error.
    if (name.empty() || !g.exists(name) || !g.get(name).isArray())
        return;
    const rt::ArrayValue& a = *g.get(name).arrayRef();
    // A one-dimensional array gives one row per element; a two-dimensional one with 4 columns
    // shows 3 of them when the list has 3.
    const int cols = a.twoDimensional() ? std::min(columns_, a.cols()) : 1;
    for (int r = 1; r <= a.rows(); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= cols; ++c)
            cells.push_back(cellText(a.twoDimensional() ? a.at(r, c) : a.at(r)));
        addRow(cells);
    }
}

void ListBox::fillFromAlias()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(rt::fromQString(rowSource_));
    if (n == 0)
        return;
    rt::WorkArea& a = areas.at(n);
    // The scan moves the record pointer of a work area that others may be using, so the position,
    // or the state of being at the end, is put back afterwards.
    const uint32_t was = a.recno();
    const bool wasEof = a.eof();
    const int fields = std::min<int>(columns_, static_cast<int>(a.table().structure().size()));
    for (a.goTop(); !a.eof(); a.skip()) {
        std::vector<std::string> cells;
        for (int f = 0; f < fields; ++f)
            cells.push_back(cellText(a.value(f)));
        addRow(cells);
        // Entry n belongs to row n + 1; array lists leave records_ empty, so recordOf gives 0 for
        // them.
        records_.push_back(a.recno());
    }
    if (wasEof)
        a.goEof();
    else if (was >= 1 && was <= a.reccount())
        a.go(was);
}

void ListBox::Requery()
{
    // The place is kept by row number, not by content: row 5 stays current even if it now holds
    // another record, and with fewer than 5 rows none is current. The control source is not
    // written.
    const int row = listIndex();
    ++quiet_;
    clear();
    firstColumn_.clear();
    records_.clear();
    setColumnCount(columns_);
    if (sourceType_ == ArraySource)
        fillFromArray();
    else if (sourceType_ == AliasSource)
        fillFromAlias();
    applyWidths();
    if (row >= 1 && row <= topLevelItemCount())
        setCurrentItem(topLevelItem(row - 1));
    --quiet_;
}

QString ListBox::List(int row, int column) const
{
    if (row < 1 || row > topLevelItemCount() || column < 1 || column > columnCount())
        return {};
    if (column == 1)
        return rt::toQString(firstColumn_[static_cast<size_t>(row - 1)]);
    return topLevelItem(row - 1)->text(column - 1);
}

uint32_t ListBox::recordOf(int row) const
{
    return row >= 1 && row <= static_cast<int>(records_.size()) ? records_[static_cast<size_t>(row - 1)] : 0;
}

void ListBox::InteractiveChange()
{
    if (onChange_)
        onChange_();
    emit interactiveChanged();
}

void ListBox::rowMoved()
{
    // The number is stored first, so that onChange_ and the receivers of the signal find the new
    // value in the control source.
    storeIndex(listIndex());
    InteractiveChange();
}

void ListBox::onRefresh()
{
    if (source_.trimmed().isEmpty())
        return;
    const Value v = readControlSource(rt::fromQString(source_));
    const int row = v.isNumber() ? static_cast<int>(v.number()) : 0;
    // The value comes from the control source, so nothing is written back, not even when the
    // number fits no row and the list ends up without a current one.
    ++quiet_;
    if (row >= 1 && row <= topLevelItemCount())
        setCurrentItem(topLevelItem(row - 1));
    else
        setCurrentItem(nullptr);
    --quiet_;
}

void ListBox::enterEvent(QEnterEvent* e)
{
    showSourceTip(this, source_);
    QTreeWidget::enterEvent(e);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    // The item view would make its first row current on entry; a list box
    // keeps the row it has (lst_base takes the first row its own way).
    QTreeWidgetItem* was = currentItem();
    ++quiet_;
    QTreeWidget::focusInEvent(e);
    if (currentItem() != was)
        setCurrentItem(was);
    --quiet_;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit rowDoubleClicked(listIndex());
}

} // namespace kw::classes
