/*
 * Translates 1-based row and column positions into the model's 0-based rows and the header's
 * logical sections, then hands the work to the model, table, header and search. Positions are
 * checked on the way in, and a bad one throws before cells change. Code that replaces rows or cell
 * texts must also invalidate the search. Two counters, quiet_ and rowEventsHeld_, hold events back
 * while the list itself moves sections or replaces rows. Events that remain go through raise(),
 * which emits the signal first and then calls the handler's method by name.
 */
#include "runtime/ui/listview/list_view.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/listview/list_view_delegate.h"
#include "runtime/ui/listview/list_view_fonts.h"
#include "runtime/ui/listview/list_view_header.h"
#include "runtime/ui/listview/list_view_model.h"
#include "runtime/ui/listview/list_view_search.h"
#include "runtime/ui/listview/list_view_table.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"

#include <QCursor>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace kw::rt {

namespace {

[[noreturn]] void outOfRange(const char* what, int n)
{
    throw RuntimeError(err::InvalidArgument, std::string(what) + " " + std::to_string(n) + " is out of range");
}

// An unknown name throws instead of giving a default, so cell(), setCell() and the fill by name
// stop before they touch a cell.
CellProperty propertyNamed(const QString& name)
{
    const std::string n = fromQString(name.trimmed());
    if (auto p = cellPropertyNamed(n))
        return *p;
    throw RuntimeError(err::PropertyNotFound, "Property " + n + " is not found");
}

// Red is the lowest byte: QColor(225, 225, 255) gives 225 + 225 * 256 + 255 * 65536 = 16769505.
// Alpha is dropped.
int colorNumber(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

// A value as a cell keeps it.
int32_t cellNumber(CellProperty p, const Value& v)
{
    if (!v.isNumber())
        throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (a number is expected)");
    const double d = v.number();
    const auto n = static_cast<int32_t>(d);
    switch (p) {
    case CellProperty::PictureIndex: checkPictureSlot(n); break;
    case CellProperty::LogicalFontIndex: checkLogicalFont(n); break;
    default:
        // The limit 0xFFFFFF is 16777215, the largest number colorNumber() can give. The test is
        // on the number before its fraction is cut, so -0.5 is refused although it would become 0.
        if (d < 0 || d > 0xFFFFFF)
            throw RuntimeError(err::InvalidArgument, "Colour number is out of range");
        break;
    }
    return n;
}

// Character values go in unchanged. Others are formatted with the settings in force now, and since
// the result is kept as text, a later change of settings does not alter it.
std::string cellString(const Value& v) { return v.isCharacter() ? v.text() : valueText(v, settings()); }

} // namespace

// ---------------------------------------------------------------- Columns, Rows

ListViewColumns::ListViewColumns(ListView* list) : QObject(list), list_(list)
{
    setObjectName(QStringLiteral("Columns"));
}

int ListViewColumns::count() const { return list_->columnCount(); }

ListViewColumn* ListViewColumns::Item(const QVariant& indexOrName) const
{
    // A string is taken as a name even when it holds digits: "2" looks for a column called 2, not
    // for the second column.
    if (indexOrName.typeId() == QMetaType::QString)
        return list_->columnNamed(fromQString(indexOrName.toString()));
    bool ok = false;
    const int position = indexOrName.toInt(&ok);
    return ok ? list_->column(position) : nullptr;
}

void ListViewColumns::Add(int count) { list_->addColumns(count); }

ListViewRows::ListViewRows(ListView* list) : QObject(list), list_(list) { setObjectName(QStringLiteral("Rows")); }

int ListViewRows::count() const { return list_->rowCount(); }

// ---------------------------------------------------------------- ListView

ListView::ListView(QWidget* parent) : QWidget(parent)
{
    for (int i = 0; i < kLogicalFontCount; ++i)
        fonts_[static_cast<size_t>(i)] = standardLogicalFont(i + 1);
    // Each part takes earlier ones in its constructor, so the order is fixed: model, then
    // delegate, then table, then header. The search needs the model too.
    model_ = new ListViewModel(this);
    delegate_ = new ListViewDelegate(this, model_);
    view_ = new ListViewTable(this, delegate_);
    header_ = new ListViewHeader(this, model_, view_);
    view_->setHorizontalHeader(header_);
    view_->setModel(model_);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    columns_ = new ListViewColumns(this);
    rows_ = new ListViewRows(this);
    search_ = std::make_unique<ListViewSearch>(*model_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    // The header sends these signals for changes made by code as well as by the mouse; the two
    // slots tell them apart by quiet_.
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int logical, int, int width) { sectionResized(logical, width); });
    connect(header_, &QHeaderView::sectionMoved, this, [this](int, int from, int to) { sectionMoved(from, to); });
}

ListView::~ListView()
{
    // Left to the base class, the table would be deleted only after this class's members are gone.
    // Deleting it here means that calls it makes back into the list still find them, and dying_
    // keeps raise() silent meanwhile.
    dying_ = true;
    delete view_;
}

// ---------------------------------------------------------------- positions

int ListView::logicalAt(int position) const
{
    // Positions follow the order on screen and logical indexes the order of creation. With three
    // columns and the last moved to the front, position 1 gives logical 2. Hidden sections keep
    // their place and count as positions.
    if (position < 1 || position > columnCount())
        return -1;
    return header_->logicalIndex(position - 1);
}

int ListView::firstShownLogical() const
{
    // Goes through the sections in screen order. When every one is hidden it falls back to
    // position 1, and without columns that gives -1.
    for (int v = 0; v < header_->count(); ++v)
        if (const int logical = header_->logicalIndex(v); !header_->isSectionHidden(logical))
            return logical;
    return logicalAt(1);
}

// The reverse of logicalAt(), with 0 for no column.
int ListView::positionOf(int logical) const { return logical < 0 ? 0 : header_->visualIndex(logical) + 1; }

int ListView::checkedRow(int row) const
{
    if (row < 1 || row > rowCount())
        outOfRange("Row", row);
    return row - 1;
}

int ListView::checkedLogical(int column) const
{
    const int logical = logicalAt(column);
    if (logical < 0)
        outOfRange("Column", column);
    return logical;
}

// ---------------------------------------------------------------- data

void ListView::setWorkAreas(WorkAreas* areas) { model_->source().setWorkAreas(areas); }

QString ListView::controlSource() const { return toQString(model_->source().alias()); }

void ListView::setControlSource(const QString& alias) { model_->source().setAlias(fromQString(alias.trimmed())); }

void ListView::requery()
{
    // The old highlight and top row are noted as record numbers as well as row numbers, because
    // the row numbers mean nothing once the rows are replaced. 0 stands for no record.
    const int oldRow = highlightedRow();
    const uint32_t oldRecord = oldRow ? model_->recno(oldRow - 1) : 0;
    const int oldTop = view_->verticalScrollBar()->value();
    const uint32_t topRecord = oldTop < model_->rows() ? model_->recno(oldTop) : 0;
    // Read before anything is replaced: if the control source is not open this throws, and the old
    // rows and highlight stay as they were.
    const std::vector<uint32_t> records = model_->source().readRecords();

    int row = 0;
    {
        // Rows come and go under the highlight while they are replaced; the
        // handler hears once, at the end, where it landed.
        ++rowEventsHeld_;
        // Lowers the counter on leaving the block even when something inside throws; otherwise row
        // events would stay held for good.
        struct Release {
            int& n;
            ~Release() { --n; }
        } release{rowEventsHeld_};
        model_->setRows(records);
        search_->invalidate();
        search_->reset();
        view_->syncGeometry();

        // A record that is no longer among the rows comes back as -1, so adding 1 gives 0, which
        // counts as not kept.
        row = oldRecord ? model_->rowOfRecord(oldRecord) + 1 : 0;
        const bool kept = row > 0;
        // The highlight stays at the same row number, cut to the new count: row 8 becomes row 5
        // when five rows are left. With no rows left it becomes 0, which clears the highlight.
        if (!kept && oldRow > 0)
            row = std::min(oldRow, rowCount());
        setHighlightedRow(row);
        // The highlighted row stays where it was on the screen; without it
        // the row that was at the top stays there.
        int top = oldTop;
        if (kept) {
            // Keeps the distance from the top. Row 8 with oldTop 5 was 2 rows below the top; if
            // its record is now row 12, top becomes 11 - 2 = 9. A negative result becomes 0.
            top = std::max(0, row - 1 - (oldRow - 1 - oldTop));
        } else if (topRecord) {
            if (const int r = model_->rowOfRecord(topRecord); r >= 0)
                top = r;
        }
        view_->verticalScrollBar()->setValue(top);
    }
    // This must come after the block above, since rowChanged() does nothing while events are held.
    // Comparing records too means that the same row number showing another record counts as a
    // change.
    const uint32_t newRecord = row ? model_->recno(row - 1) : 0;
    if (row != oldRow || newRecord != oldRecord)
        rowChanged(row);
}

void ListView::clearRows()
{
    // The highlight can vanish with the rows, and row events are held so that this is not
    // reported; unlike requery(), nothing is raised afterwards.
    ++rowEventsHeld_;
    model_->setRows({});
    --rowEventsHeld_;
    search_->invalidate();
    search_->reset();
}

int ListView::rowCount() const { return model_->rows(); }

int ListView::recordNumber(int row) const { return static_cast<int>(model_->recno(checkedRow(row))); }

// ---------------------------------------------------------------- columns

void ListView::addColumns(int count)
{
    if (count < 0)
        outOfRange("Column count", count);
    std::vector<ListViewColumn*> added;
    for (int i = 0; i < count; ++i) {
        // The size before the push is the new column's logical index, so allColumns_ can be
        // indexed by logical index: with three columns, adding two creates 3 and 4. The vector is
        // filled before the model hears of the columns, so lookups made during the insertion find
        // them.
        auto* c = new ListViewColumn(this, columns_, static_cast<int>(allColumns_.size()));
        allColumns_.push_back(c);
        added.push_back(c);
    }
    ++quiet_;
    model_->addColumns(added);
    --quiet_;
}

int ListView::columnCount() const { return static_cast<int>(allColumns_.size()); }

ListViewColumn* ListView::column(int position) const
{
    const int logical = logicalAt(position);
    return logical < 0 ? nullptr : allColumns_[static_cast<size_t>(logical)];
}

ListViewColumn* ListView::columnNamed(std::string_view name) const
{
    const QString wanted = toQString(name).trimmed();
    // A blank name matches nothing, so columns without a name are not found by accident. If two
    // columns share a name, the one created first is returned.
    for (ListViewColumn* c : allColumns_)
        if (!wanted.isEmpty() && c->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

int ListView::columnPosition(const QString& name) const
{
    const ListViewColumn* c = columnNamed(fromQString(name));
    return c ? positionOf(c->logicalIndex()) : 0;
}

int ListView::columnIndex(const ListViewColumn* c) const { return positionOf(c->logicalIndex()); }

void ListView::moveColumn(ListViewColumn* c, int position)
{
    if (position < 1 || position > columnCount())
        outOfRange("Column index", position);
    // quiet_ is raised around the header call because the header signals the move at once, and
    // sectionMoved() would otherwise report it as the user's. The widths and visibility below
    // follow the same pattern.
    ++quiet_;
    header_->moveSection(header_->visualIndex(c->logicalIndex()), position - 1);
    --quiet_;
}

int ListView::columnWidth(const ListViewColumn* c) const { return header_->sectionSize(c->logicalIndex()); }

void ListView::setColumnWidth(ListViewColumn* c, int width)
{
    // A width of -1 asks for the column to be fitted to its header and its cells.
    if (width == -1)
        width = fitWidth(c->logicalIndex());
    ++quiet_;
    header_->resizeSection(c->logicalIndex(), width);
    --quiet_;
}

void ListView::setColumnResizable(ListViewColumn* c, bool on)
{
    header_->setSectionResizeMode(c->logicalIndex(), on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void ListView::setColumnVisible(ListViewColumn* c, bool on, int width)
{
    ++quiet_;
    header_->setSectionHidden(c->logicalIndex(), !on);
    --quiet_;
    // The width matters only when the column is shown; passing -1 here measures it again through
    // setColumnWidth().
    if (on)
        setColumnWidth(c, width);
}

void ListView::columnChanged(ListViewColumn* c, ListViewColumn::Change what)
{
    switch (what) {
    case ListViewColumn::Change::Header: header_->viewport()->update(); break;
    case ListViewColumn::Change::Sources:
        // New sources make the remembered texts wrong, so they are dropped before the repaint is
        // asked for, and the search must forget what it knew of them.
        model_->forgetTexts();
        search_->invalidate();
        model_->columnLookChanged(c->logicalIndex());
        break;
    case ListViewColumn::Change::Cells: model_->columnLookChanged(c->logicalIndex()); break;
    }
}

int ListView::fitWidth(int logical)
{
    const ListViewColumnHeader& h = *allColumns_[static_cast<size_t>(logical)]->header();
    int headerWidth = 2 * kCellPadding + header_->fontMetrics().horizontalAdvance(h.text());
    if (h.contentType() != kContentText && h.pictureIndex() > 0)
        headerWidth += shownPictureSize(picture(h.pictureIndex())).width() + kPictureGap;
    // widestCellWidth() leaves out the padding, so both sides are added here, as for the header
    // above. It takes a position, hence the turn through positionOf().
    return std::max(headerWidth, widestCellWidth(positionOf(logical)) + 2 * kCellPadding);
}

void ListView::scanColumnTexts(int column, const std::function<void(int, const std::string&)>& f) const
{
    model_->scanTexts(checkedLogical(column), [&](int row, const std::string& text) { f(row + 1, text); });
}

int ListView::widestCellWidth(int column)
{
    const int logical = checkedLogical(column);
    const ListViewColumnDefaults& d = *allColumns_[static_cast<size_t>(logical)]->defaults();
    // Indexed directly by the 1-based font number, hence the extra place. Metrics are built when a
    // row first needs that font, and then serve the remaining rows.
    std::vector<std::unique_ptr<QFontMetrics>> metrics(kLogicalFontCount + 1);
    int widest = 0;
    model_->scanTexts(logical, [&](int row, const std::string& text) {
        int extra = 0;
        // The gap is added only where text can follow the picture; a column showing pictures alone
        // takes just the picture's width.
        if (d.contentType() != kContentText)
            if (const int p = model_->picture(row, logical); p > 0)
                extra = shownPictureSize(picture(p)).width() + (d.contentType() == kContentPicture ? 0 : kPictureGap);
        if (d.contentType() == kContentPicture) {
            widest = std::max(widest, extra);
            return;
        }
        const int f = model_->font(row, logical);
        auto& fm = metrics[static_cast<size_t>(f)];
        if (!fm)
            fm = std::make_unique<QFontMetrics>(logicalFont(f));
        // A text cannot be wider than its length in the font's widest
        // character: most rows need no measuring.
        if (static_cast<int>(text.size()) * fm->maxWidth() + extra <= widest)
            return;
        // With a widest character of 12 pixels, a text of 10 bytes takes at most 120, so once
        // widest has reached 150 it is skipped above and never measured here.
        widest = std::max(widest, fm->horizontalAdvance(shownText(text)) + extra);
    });
    return widest;
}

void ListView::sectionResized(int logical, int width)
{
    // A counter rather than a flag, so that quiet stretches can nest. Any value above zero means
    // that the list itself is changing the header.
    if (quiet_)
        return;
    ListViewEvent e;
    e.kind = ListViewEventKind::ColumnResize;
    e.column = positionOf(logical);
    e.width = width;
    raise(e);
}

void ListView::sectionMoved(int oldVisual, int newVisual)
{
    if (quiet_)
        return;
    ListViewEvent e;
    e.kind = ListViewEventKind::ColumnMoved;
    // Visual indexes start at 0 and event positions at 1: dragging the first column to third place
    // gives column 1 and newPosition 3.
    e.column = oldVisual + 1;
    e.newPosition = newVisual + 1;
    raise(e);
}

// ---------------------------------------------------------------- cells

std::string ListView::cellText(int row, int column) const
{
    return model_->text(checkedRow(row), checkedLogical(column));
}

Value ListView::cellProperty(int row, int column, CellProperty p) const
{
    const int r = checkedRow(row);
    const int logical = checkedLogical(column);
    const QPalette& pal = view_->palette();
    switch (p) {
    case CellProperty::Text: return Value::character(model_->text(r, logical));
    case CellProperty::PictureIndex: return Value::integer(model_->picture(r, logical));
    case CellProperty::LogicalFontIndex: return Value::integer(model_->font(r, logical));
    case CellProperty::ForeColor:
    case CellProperty::BackColor:
    case CellProperty::SelectedForeColor:
    case CellProperty::SelectedBackColor: {
        QColor c = model_->color(r, logical, p);
        // An invalid colour means that none is set for the cell, so the palette supplies it. The
        // Active group is named so that the answer does not change when the window loses focus.
        if (!c.isValid()) {
            const QPalette::ColorRole role = p == CellProperty::ForeColor           ? QPalette::Text
                                             : p == CellProperty::BackColor         ? QPalette::Base
                                             : p == CellProperty::SelectedForeColor ? QPalette::HighlightedText
                                                                                    : QPalette::Highlight;
            c = pal.color(QPalette::Active, role);
        }
        return Value::integer(colorNumber(c));
    }
    }
    return {};
}

void ListView::setCellProperty(int row, int column, CellProperty p, const Value& v)
{
    const int r = checkedRow(row);
    const int logical = checkedLogical(column);
    if (p == CellProperty::Text) {
        model_->setText(r, logical, cellString(v));
        // The search must not go on using the old text; the other properties, set below, do not
        // affect what is searched.
        search_->invalidate();
        return;
    }
    model_->setProperty(r, logical, p, cellNumber(p, v));
}

void ListView::fillColumn(int column, CellProperty p, const std::vector<Value>& values)
{
    const int logical = checkedLogical(column);
    const size_t n = std::min(values.size(), static_cast<size_t>(rowCount()));
    // Every value is checked before any cell changes.
    if (p == CellProperty::Text) {
        std::vector<std::string> texts;
        texts.reserve(n);
        for (size_t i = 0; i < n; ++i)
            texts.push_back(cellString(values[i]));
        model_->fillTexts(logical, texts);
        search_->invalidate();
        return;
    }
    std::vector<int32_t> numbers;
    numbers.reserve(n);
    for (size_t i = 0; i < n; ++i)
        numbers.push_back(cellNumber(p, values[i]));
    model_->fill(logical, p, numbers);
}

void ListView::fillColumn(int column, CellProperty p, const Value& everyRow)
{
    const int logical = checkedLogical(column);
    const auto n = static_cast<size_t>(rowCount());
    if (p == CellProperty::Text) {
        model_->fillTexts(logical, std::vector<std::string>(n, cellString(everyRow)));
        search_->invalidate();
        return;
    }
    // The value is converted once and repeated for each row. The conversion runs even when the
    // list has no rows, so an unsuitable value throws there too.
    model_->fill(logical, p, std::vector<int32_t>(n, cellNumber(p, everyRow)));
}

Value ListView::cell(int row, int column, const QString& property) const
{
    return cellProperty(row, column, propertyNamed(property));
}

void ListView::setCell(int row, int column, const QString& property, const Value& v)
{
    setCellProperty(row, column, propertyNamed(property), v);
}

void ListView::fillColumn(int column, const QString& property, const Value& values)
{
    const CellProperty p = propertyNamed(property);
    if (!values.isArray()) {
        fillColumn(column, p, values);
        return;
    }
    const ArrayValue& a = *values.arrayRef();
    std::vector<Value> perRow;
    perRow.reserve(static_cast<size_t>(a.rows()));
    // Program arrays count from 1. From a two-dimensional array only the first column is used: one
    // of 5 by 3 gives the elements (1,1) to (5,1) to rows 1 to 5.
    for (int i = 1; i <= a.rows(); ++i)
        perRow.push_back(a.twoDimensional() ? a.at(i, 1) : a.at(i));
    fillColumn(column, p, perRow);
}

bool ListView::isCheckBox(int row, int column) const
{
    const int p = model_->picture(checkedRow(row), checkedLogical(column));
    return p == kCheckedPicture || p == kUncheckedPicture;
}

bool ListView::isChecked(int row, int column) const
{
    return model_->picture(checkedRow(row), checkedLogical(column)) == kCheckedPicture;
}

void ListView::setChecked(int row, int column, bool checked)
{
    // Writes the picture whatever the cell showed before, so a cell that was not a check box
    // becomes one.
    model_->setProperty(checkedRow(row), checkedLogical(column), CellProperty::PictureIndex,
                        checked ? kCheckedPicture : kUncheckedPicture);
}

void ListView::setAllChecked(int column, bool checked)
{
    fillColumn(column, CellProperty::PictureIndex, Value::integer(checked ? kCheckedPicture : kUncheckedPicture));
}

// ---------------------------------------------------------------- sort and search

void ListView::sort(const std::vector<int>& keys)
{
    // Zeros count toward this limit, although they are skipped below.
    if (keys.size() > static_cast<size_t>(kMaxSortKeys))
        throw RuntimeError(err::InvalidArgument, "A list sorts by at most five columns");
    std::vector<SortKey> sortKeys;
    for (int k : keys) {
        // A zero is an unused key, as in the defaults of sortBy(). The keys {-2, 0, 1} sort by
        // position 2 descending and then by position 1 ascending.
        if (k == 0)
            continue;
        const int logical = checkedLogical(std::abs(k));
        sortKeys.push_back({logical, k < 0, allColumns_[static_cast<size_t>(logical)]->dataType()});
    }
    // Without a real key the present order stays, and the search is not disturbed.
    if (sortKeys.empty())
        return;
    search_->sorted(model_->sortRows(sortKeys));
}

void ListView::sortBy(int key1, int key2, int key3, int key4, int key5) { sort({key1, key2, key3, key4, key5}); }

// Without a chosen column, or once that column has been deleted, position 1 is searched, even if
// it is hidden.
int ListView::keyLogical() const { return keyColumn_ ? keyColumn_->logicalIndex() : logicalAt(1); }

int ListView::keyPressColumn() const { return keyColumn_ ? positionOf(keyColumn_->logicalIndex()) : 0; }

void ListView::setKeyPressColumn(int position)
{
    ListViewColumn* c = nullptr;
    if (position != 0) {
        c = column(position);
        if (!c)
            outOfRange("Column", position);
    }
    // A search begun in one column makes no sense in another, so it starts over; setting the same
    // column again leaves it running.
    if (c != keyColumn_.data())
        search_->reset();
    // The column itself is kept, not its position, which is why the setting follows it when
    // columns move.
    keyColumn_ = c;
}

void ListView::setIncrementalSearch(bool on)
{
    searchOn_ = on;
    search_->reset();
}

void ListView::setIncrementalSearchTimeout(int ms)
{
    if (ms < 0)
        outOfRange("Time-out", ms);
    searchTimeout_ = ms;
}

void ListView::typeAhead(const QString& text)
{
    const int logical = keyLogical();
    const std::string typed = fromQString(text);
    if (logical < 0 || typed.empty())
        return;
    // The search counts rows from 0, so without a highlight it is given -1.
    const int row = search_->type(typed[0], highlightedRow() - 1, logical, searchTimeout_);
    if (row < 0)
        return;
    // Highlighting comes first because ensureRowVisible() scrolls to the column of the current
    // cell, which this call sets.
    setHighlightedRow(row + 1);
    ensureRowVisible(row + 1);
}

int ListView::findRow(std::string_view prefix, int fromRow)
{
    const int logical = keyLogical();
    if (logical < 0 || rowCount() == 0)
        return 0;
    // A start outside the list is moved to its nearest end: with 10 rows, 0 starts at the first
    // and 50 at the last. find() answers -1 for no match, which the added 1 turns into 0.
    const int from = std::clamp(fromRow - 1, 0, rowCount() - 1);
    return search_->find(prefix, from, logical) + 1;
}

// ---------------------------------------------------------------- pictures and fonts

void ListView::setPicture(int slot, const QPixmap& pm)
{
    if (slot < 1 || slot > kPictureSlots)
        outOfRange("Picture slot", slot);
    pictures_[static_cast<size_t>(slot - 1)] = pm;
    view_->viewport()->update();
    header_->viewport()->update();
}

bool ListView::loadPicture(int slot, const QString& path)
{
    QPixmap pm;
    // The file is read before the slot is touched, so a failed load leaves the old picture in
    // place.
    if (!pm.load(path))
        return false;
    setPicture(slot, pm);
    return true;
}

QPixmap ListView::picture(int slot) const
{
    // Numbers outside the slots give an empty pixmap rather than an error, so callers may ask for
    // picture 0.
    return slot >= 1 && slot <= kPictureSlots ? pictures_[static_cast<size_t>(slot - 1)] : QPixmap();
}

void ListView::setLogicalFont(int index, const QFont& font)
{
    checkLogicalFont(index);
    fonts_[static_cast<size_t>(index - 1)] = font;
    view_->viewport()->update();
}

QFont ListView::logicalFont(int index) const
{
    // A bad index falls back to the first font, while setLogicalFont() checks its index.
    return fonts_[static_cast<size_t>(index >= 1 && index <= kLogicalFontCount ? index - 1 : 0)];
}

// ---------------------------------------------------------------- highlight

int ListView::highlightedRow() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void ListView::setHighlightedRow(int row)
{
    QItemSelectionModel* sel = view_->selectionModel();
    if (row == 0) {
        sel->clearCurrentIndex();
        sel->clearSelection();
        return;
    }
    const int r = checkedRow(row);
    const QModelIndex current = view_->currentIndex();
    // The current cell stays in its column as the highlight moves between rows. Without a current
    // cell the first shown column serves, and without any column there is nothing to highlight.
    const int logical = current.isValid() ? current.column() : firstShownLogical();
    if (logical < 0)
        return;
    sel->setCurrentIndex(model_->index(r, logical), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::ensureRowVisible(int row)
{
    const int r = checkedRow(row);
    const QModelIndex current = view_->currentIndex();
    const int logical = current.isValid() ? current.column() : firstShownLogical();
    if (logical < 0)
        return;
    // scrollTo() works from the table's present layout, so that is brought up to date first.
    view_->syncGeometry();
    view_->scrollTo(model_->index(r, logical), QAbstractItemView::EnsureVisible);
}

// The scroll bar counts rows, not pixels: a value of 5 means that row 6 is at the top. requery()
// relies on the same unit.
int ListView::topRow() const { return rowCount() == 0 ? 0 : view_->verticalScrollBar()->value() + 1; }

void ListView::rowChanged(int row)
{
    // Held events are dropped, not queued; whoever holds them must report the outcome, as
    // requery() does.
    if (rowEventsHeld_)
        return;
    ListViewEvent e;
    e.kind = ListViewEventKind::AfterRowChanged;
    e.row = row;
    raise(e);
}

// ---------------------------------------------------------------- look

void ListView::setLocked(bool locked)
{
    // Locks do not nest: after two calls with true, a single false unlocks the list.
    if (locked == locked_)
        return;
    locked_ = locked;
    model_->setLocked(locked);
    view_->setUpdatesEnabled(!locked);
    if (!locked) {
        view_->viewport()->update();
        header_->viewport()->update();
    }
}

void ListView::setEmptyText(const QString& text)
{
    emptyText_ = text;
    view_->viewport()->update();
}

void ListView::setHeaderHeight(int pixels)
{
    if (pixels < 0)
        outOfRange("Header height", pixels);
    headerHeight_ = pixels;
    header_->updateGeometry();
    view_->syncGeometry();
}

void ListView::setRowHeight(int pixels)
{
    if (pixels < 1)
        outOfRange("Row height", pixels);
    rowHeight_ = pixels;
    view_->verticalHeader()->setDefaultSectionSize(pixels);
}

bool ListView::columnsMovable() const { return header_->sectionsMovable(); }

void ListView::setColumnsMovable(bool on) { header_->setSectionsMovable(on); }

void ListView::setHeaderHotTracking(bool on)
{
    hotTracking_ = on;
    header_->viewport()->update();
}

void ListView::setGridLines(bool on)
{
    gridLines_ = on;
    view_->viewport()->update();
}

void ListView::setGridLineColor(const QColor& c)
{
    gridColor_ = c;
    view_->viewport()->update();
}

void ListView::setGridLineWidth(int pixels)
{
    if (pixels < 0)
        outOfRange("Grid line width", pixels);
    gridWidth_ = pixels;
    view_->viewport()->update();
}

// ---------------------------------------------------------------- events

void ListView::refreshCursorStyle(int style)
{
    // The mouse position is global and must be turned into the viewport's coordinates before the
    // table can find the cell under it.
    view_->raiseCursorStyle(view_->viewport()->mapFromGlobal(QCursor::pos()), style);
}

void ListView::raise(const ListViewEvent& e)
{
    if (dying_)
        return;
    // Errors cannot travel back through the event loop: they go to the
    // interface's error handler, as those of keys and menus do.
    try {
        // Connected slots run before the named method. If one throws, the error is reported and
        // the method is still called.
        emit eventRaised(e);
    } catch (...) {
        reportUiError(std::current_exception());
    }
    // If the handler that was set has since been deleted, handler_ is null but handlerSet_ is
    // still true, so the event is not delivered by name; it does not fall back to the list.
    QObject* handler = handlerSet_ ? handler_.data() : this;
    const std::string name(e.name());
    // A handler needs methods only for the events it cares about; the others are passed over
    // without an error.
    if (!handler || !objectHasMethod(handler, name))
        return;
    std::vector<Value> args = e.arguments();
    try {
        callObjectMethod(handler, name, args);
    } catch (...) {
        reportUiError(std::current_exception());
    }
}

} // namespace kw::rt
