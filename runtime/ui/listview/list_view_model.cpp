/*
 * Turns records into list cells. Each entry of items_ ties a row to a record and a style number. A
 * cell's text comes from overrides_ if the program set one, else from the cache that rowTexts
 * fills by evaluating the column's expression; its looks come from styles_, with the column's
 * settings behind them. Cell changes go through cellsChanged, which holds the repaint back while
 * the model is locked. Set and cached texts are keyed by record number, so they survive sortRows,
 * but setRows drops them and copiedOut has to renumber or drop them.
 */
#include "runtime/ui/listview/list_view_model.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace kw::rt {

namespace {

// Rows whose texts are kept, and how many are read at once around a row
// that is painted and not kept.
constexpr size_t kCachedRows = 512;
// A miss at row 100 reads rows 84 to 164. That is at most 81 rows, well under kCachedRows, so the
// row asked for always fits.
constexpr int kReadBefore = 16;
constexpr int kReadAfter = 64;

const std::string kNoText;

// The column takes the low 16 bits and the record the bits above: record 5, column 2 gives 5 *
// 65536 + 2 = 327682. copiedOut takes keys apart the same way, so both must change together.
uint64_t overrideKey(uint32_t recno, int logical) { return (uint64_t{recno} << 16) | uint16_t(logical); }

// Red sits in the lowest byte, so 255 is pure red and 16711680 pure blue. A negative number means
// no colour and gives an invalid QColor.
QColor colorOf(int32_t n)
{
    if (n < 0)
        return {};
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

int32_t colorNumberOf(const Value& v)
{
    if (!v.isNumber())
        return -1;
    const double n = v.number();
    // The range is tested before the cast, which would be undefined for a double that does not
    // fit; NaN fails the test and ends as -1.
    return n >= 0 && n <= 0xFFFFFF ? static_cast<int32_t>(n) : -1;
}

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : valueText(v, settings()); }

// Texts order by their bytes, the shorter as if padded with blanks, as the
// language compares them; no locale is asked.
int compareText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    if (n)
        if (const int c = std::memcmp(a.data(), b.data(), n))
            return c;
    // Only the longer text has a rest, and it is compared with blanks: ab equals ab followed by
    // blanks, but ab followed by a tab (9, below 32) sorts before ab.
    std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
    const int sign = a.size() > n ? 1 : -1;
    for (unsigned char ch : rest)
        if (ch != ' ')
            return ch > ' ' ? sign : -sign;
    return 0;
}

double numberOfText(std::string_view s)
{
    // from_chars takes neither leading blanks nor a plus sign. It stops at the first character
    // that fits no number, so 12abc counts as 12, and text without a number as 0.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double d = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    return r.ec == std::errc() ? d : 0.0;
}

// Empty and null values sort before every other.
constexpr double kLowest = -std::numeric_limits<double>::infinity();

// Dates and date-times are both brought to days, the time of day becoming the fraction; a zero one
// turns into kLowest. In a Number column text goes through numberOfText, so blank text counts as 0
// and not as kLowest.
double sortNumber(const Value& v, ColumnDataType type)
{
    if (type == ColumnDataType::Number) {
        if (v.isNumber())
            return v.number();
        if (v.isCharacter())
            return numberOfText(v.text());
        return kLowest;
    }
    if (v.isDate())
        return v.julianDay() ? v.julianDay() : kLowest;
    if (v.isDateTime())
        return v.dateTimeMs() ? static_cast<double>(v.dateTimeMs()) / kMsPerDay : kLowest;
    if (v.isCharacter()) {
        const int32_t jd = parseDate(v.text(), settings());
        return jd ? jd : kLowest;
    }
    return kLowest;
}

// The keys of one sort column for every row.
struct KeyColumn {
    // Only one form is filled: numbers for number and date keys, or arena with start and length
    // for text keys. Offsets are stored and not views, since arena can move in memory as it grows.
    SortKey key;
    std::vector<double> numbers;
    std::string arena;
    std::vector<uint32_t> start;
    std::vector<uint32_t> length;

    std::string_view text(size_t i) const { return std::string_view(arena).substr(start[i], length[i]); }
    int compare(uint32_t a, uint32_t b) const
    {
        if (key.type == ColumnDataType::Text)
            return compareText(text(a), text(b));
        return numbers[a] < numbers[b] ? -1 : (numbers[b] < numbers[a] ? 1 : 0);
    }
};

} // namespace

ListViewModel::ListViewModel(ListView* list) : QAbstractTableModel(list), list_(list)
{
    source_.setOnClosing(
        [this] {
            std::vector<uint32_t> shown;
            shown.reserve(items_.size());
            for (const Item& i : items_)
                shown.push_back(i.recno);
            return shown;
        },
        [this] { copiedOut(); });
}

void ListViewModel::copiedOut()
{
    // The copy holds the rows in the order shown: row i is record i + 1.
    std::unordered_map<uint64_t, std::string> moved;
    // Built from the old record numbers, so it must come before items_ is renumbered. With rows
    // showing records 7 and 3, a text set for record 3 moves to record 2; texts of records not
    // shown are dropped.
    std::unordered_map<uint32_t, uint32_t> renumber;
    if (!overrides_.empty())
        for (size_t i = 0; i < items_.size(); ++i)
            renumber.emplace(items_[i].recno, static_cast<uint32_t>(i + 1));
    for (auto& [key, text] : overrides_)
        if (auto it = renumber.find(static_cast<uint32_t>(key >> 16)); it != renumber.end())
            moved.emplace(overrideKey(it->second, static_cast<int>(key & 0xFFFF)), std::move(text));
    overrides_ = std::move(moved);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].recno = static_cast<uint32_t>(i + 1);
    forgetTexts();
}

// ---------------------------------------------------------------- columns

void ListViewModel::addColumns(const std::vector<ListViewColumn*>& columns)
{
    if (columns.empty())
        return;
    const int first = static_cast<int>(columns_.size());
    beginInsertColumns({}, first, first + static_cast<int>(columns.size()) - 1);
    columns_.insert(columns_.end(), columns.begin(), columns.end());
    // Cached rows hold one slot for each column they were read with, too few once columns are
    // added. They go before endInsertColumns, when views may already ask for data.
    forgetTexts();
    endInsertColumns();
}

ListViewColumn* ListViewModel::columnAt(int logical) const
{
    return logical >= 0 && logical < columns() ? columns_[static_cast<size_t>(logical)] : nullptr;
}

// ---------------------------------------------------------------- rows

int ListViewModel::rowOfRecord(uint32_t recno) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].recno == recno)
            return static_cast<int>(i);
    return -1;
}

void ListViewModel::setRows(const std::vector<uint32_t>& records)
{
    std::vector<Item> next;
    next.reserve(records.size());
    for (uint32_t r : records)
        next.push_back({r, 0});
    styles_.clear();
    overrides_.clear();
    forgetTexts();
    const int before = rows();
    const int after = static_cast<int>(next.size());
    // Rows come and go at the end and the rest change in place, so that the
    // header keeps its column order and widths.
    if (after < before) {
        // Between the two calls the row count must change exactly as announced: going from 10 rows
        // to 7 removes rows 7 to 9, and the new contents follow afterwards.
        beginRemoveRows({}, after, before - 1);
        items_.resize(static_cast<size_t>(after));
        endRemoveRows();
        items_ = std::move(next);
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        items_ = std::move(next);
        endInsertRows();
    } else {
        items_ = std::move(next);
    }
    // Rows kept in place have new contents. The signal goes out directly, not through
    // cellsChanged, so a lock does not hold it back.
    const int same = std::min(before, after);
    if (same > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(same - 1, columns() - 1));
}

// ---------------------------------------------------------------- texts

void ListViewModel::forgetTexts()
{
    cache_.clear();
    cacheOrder_.clear();
}

void ListViewModel::readRow(ListViewSource::Reader& reader, uint32_t recno, RowTexts& out) const
{
    const size_t n = columns_.size();
    // Sized before the record is sought, so a record that cannot be reached still gives a blank
    // row that text and color can index.
    out.texts.assign(n, std::string());
    out.fore.assign(n, -1);
    out.back.assign(n, -1);
    if (!reader.go(recno))
        return;
    for (size_t c = 0; c < n; ++c) {
        const ListViewPropertySources& s = *columns_[c]->sources();
        // A cell whose source fails shows nothing; the list stays usable.
        try {
            if (s.text().valid())
                out.texts[c] = textOf(reader.evaluate(s.text()));
        } catch (const std::exception&) {
        }
        // Kept apart from the text, so that a failing text still leaves the cell its colours; -1
        // stays where a colour was not read.
        try {
            if (s.foreColor().valid())
                out.fore[c] = colorNumberOf(reader.evaluate(s.foreColor()));
            if (s.backColor().valid())
                out.back[c] = colorNumberOf(reader.evaluate(s.backColor()));
        } catch (const std::exception&) {
        }
    }
}

const ListViewModel::RowTexts& ListViewModel::rowTexts(int row) const
{
    const uint32_t recno = items_[static_cast<size_t>(row)].recno;
    if (auto it = cache_.find(recno); it != cache_.end())
        return it->second;
    std::vector<uint32_t> missing;
    const int first = std::max(0, row - kReadBefore);
    const int last = std::min(rows() - 1, row + kReadAfter);
    for (int r = first; r <= last; ++r)
        if (const uint32_t rec = items_[static_cast<size_t>(r)].recno; !cache_.count(rec))
            missing.push_back(rec);
    // Room is made before the new rows go in, so none of them is dropped.
    while (!cacheOrder_.empty() && cache_.size() + missing.size() > kCachedRows) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
    }
    ListViewSource::Reader reader(const_cast<ListViewSource&>(source_));
    for (uint32_t rec : missing) {
        readRow(reader, rec, cache_[rec]);
        cacheOrder_.push_back(rec);
    }
    // The row asked for was not cached and lies within first to last, so it was just read. The
    // reference holds until a later call drops the row or forgetTexts runs.
    return cache_.at(recno);
}

// Null means no text was set; a text set to empty is still found and shows a blank cell.
const std::string* ListViewModel::override(uint32_t recno, int logical) const
{
    if (overrides_.empty())
        return nullptr;
    auto it = overrides_.find(overrideKey(recno, logical));
    return it == overrides_.end() ? nullptr : &it->second;
}

const std::string& ListViewModel::text(int row, int logical) const
{
    if (row < 0 || row >= rows() || logical < 0 || logical >= columns())
        return kNoText;
    // A text set by program hides the source without reading the record. Callers get a reference
    // into overrides_ or the cache and must copy it to keep it, as look does.
    if (const std::string* o = override(recno(row), logical))
        return *o;
    return rowTexts(row).texts[static_cast<size_t>(logical)];
}

// Goes past the cache, so a walk over the whole list does not push out the rows on screen. Row and
// column are not tested here; the caller must give valid ones.
std::string ListViewModel::readText(ListViewSource::Reader& reader, int row, int logical) const
{
    const uint32_t rec = recno(row);
    if (const std::string* o = override(rec, logical))
        return *o;
    const CompiledExpr& e = columns_[static_cast<size_t>(logical)]->sources()->text();
    if (!e.valid() || !reader.go(rec))
        return {};
    try {
        return textOf(reader.evaluate(e));
    } catch (const std::exception&) {
        return {};
    }
}

void ListViewModel::scanTexts(int logical, const std::function<void(int, const std::string&)>& f)
{
    // One reader serves the whole walk. The string passed to f lives only for that call.
    ListViewSource::Reader reader(source_);
    for (int r = 0; r < rows(); ++r)
        f(r, readText(reader, r, logical));
}

// ---------------------------------------------------------------- looks

int ListViewModel::picture(int row, int logical) const
{
    const CellStyle& c = styles_.cell(items_[static_cast<size_t>(row)].style, logical);
    // 0 is a setting of its own, no picture, and hides the default; only a negative number falls
    // back to the column.
    return c.picture >= 0 ? c.picture : columns_[static_cast<size_t>(logical)]->defaults()->pictureIndex();
}

int ListViewModel::font(int row, int logical) const
{
    const CellStyle& c = styles_.cell(items_[static_cast<size_t>(row)].style, logical);
    // Font numbers start at 1, so 0 falls back too, unlike a picture's.
    return c.font > 0 ? c.font : columns_[static_cast<size_t>(logical)]->defaults()->logicalFontIndex();
}

QColor ListViewModel::color(int row, int logical, CellProperty which) const
{
    // The cell's own colour wins, then the column's colour expression, then the column default.
    // rowTexts is asked only where an expression exists, since it may read many records. Selected
    // colours have neither expression nor default here.
    const CellStyle& c = styles_.cell(items_[static_cast<size_t>(row)].style, logical);
    if (const int32_t own = c.get(which); own >= 0)
        return colorOf(own);
    const ListViewColumnDefaults& d = *columns_[static_cast<size_t>(logical)]->defaults();
    const ListViewPropertySources& s = *columns_[static_cast<size_t>(logical)]->sources();
    if (which == CellProperty::ForeColor) {
        if (s.foreColor().valid())
            if (const int32_t v = rowTexts(row).fore[static_cast<size_t>(logical)]; v >= 0)
                return colorOf(v);
        return d.foreColor();
    }
    if (which == CellProperty::BackColor) {
        if (s.backColor().valid())
            if (const int32_t v = rowTexts(row).back[static_cast<size_t>(logical)]; v >= 0)
                return colorOf(v);
        return d.backColor();
    }
    return {};
}

CellLook ListViewModel::look(int row, int logical) const
{
    CellLook l;
    const ListViewColumn& col = *columns_[static_cast<size_t>(logical)];
    l.text = text(row, logical);
    l.font = font(row, logical);
    l.picture = picture(row, logical);
    l.contentType = col.defaults()->contentType();
    l.rightAligned = col.dataType() == ColumnDataType::Number;
    l.fore = color(row, logical, CellProperty::ForeColor);
    l.back = color(row, logical, CellProperty::BackColor);
    l.selectedFore = color(row, logical, CellProperty::SelectedForeColor);
    l.selectedBack = color(row, logical, CellProperty::SelectedBackColor);
    return l;
}

// ---------------------------------------------------------------- changes

void ListViewModel::cellsChanged(int firstRow, int lastRow, int firstLogical, int lastLogical)
{
    // Only the fact of a change is kept, not its range, so unlocking repaints the whole grid.
    if (locked_) {
        changedWhileLocked_ = true;
        return;
    }
    // A fill of no rows arrives with lastRow -1 and sends nothing.
    if (firstRow <= lastRow && firstLogical <= lastLogical)
        emit dataChanged(index(firstRow, firstLogical), index(lastRow, lastLogical));
}

void ListViewModel::setLocked(bool locked)
{
    if (locked == locked_)
        return;
    // Set before cellsChanged is called, which would otherwise just note the change again.
    locked_ = locked;
    if (!locked && changedWhileLocked_) {
        changedWhileLocked_ = false;
        cellsChanged(0, rows() - 1, 0, columns() - 1);
    }
}

// Cached texts are used as they are; after a changed source, forgetTexts must come first.
void ListViewModel::columnLookChanged(int logical) { cellsChanged(0, rows() - 1, logical, logical); }

void ListViewModel::setText(int row, int logical, std::string text)
{
    overrides_[overrideKey(recno(row), logical)] = std::move(text);
    cellsChanged(row, row, logical, logical);
}

void ListViewModel::setProperty(int row, int logical, CellProperty p, int32_t value)
{
    Item& item = items_[static_cast<size_t>(row)];
    item.style = styles_.with(item.style, logical, p, value);
    cellsChanged(row, row, logical, logical);
}

void ListViewModel::fillTexts(int logical, const std::vector<std::string>& texts)
{
    const size_t n = std::min(texts.size(), items_.size());
    for (size_t i = 0; i < n; ++i)
        overrides_[overrideKey(items_[i].recno, logical)] = texts[i];
    cellsChanged(0, static_cast<int>(n) - 1, logical, logical);
}

void ListViewModel::fill(int logical, CellProperty p, const std::vector<int32_t>& values)
{
    // A fill gives most rows one of a few values, so the step from a row's
    // style to its new one is nearly always the one taken a row or two ago.
    struct Recent {
        uint32_t from = UINT32_MAX;
        int32_t value = 0;
        uint32_t to = 0;
    };
    std::array<Recent, 4> recent{};
    size_t next = 0;
    const size_t n = std::min(values.size(), items_.size());
    for (size_t i = 0; i < n; ++i) {
        Item& item = items_[i];
        const int32_t v = values[i];
        // With all rows on style 0 and values 5, 5, 7, 5, the first and third rows call with, and
        // the others reuse its answers.
        auto hit = std::find_if(recent.begin(), recent.end(),
                                [&](const Recent& r) { return r.from == item.style && r.value == v; });
        if (hit != recent.end()) {
            item.style = hit->to;
            continue;
        }
        const uint32_t to = styles_.with(item.style, logical, p, v);
        // Written before item.style changes, as from must be the old number. The slots are
        // overwritten in turn, the oldest first.
        recent[next++ % recent.size()] = {item.style, v, to};
        item.style = to;
    }
    cellsChanged(0, static_cast<int>(n) - 1, logical, logical);
}

// ---------------------------------------------------------------- sort

std::vector<uint32_t> ListViewModel::sortRows(const std::vector<SortKey>& keys)
{
    const size_t n = items_.size();
    std::vector<uint32_t> perm(n);
    std::iota(perm.begin(), perm.end(), 0u);
    if (keys.empty() || n < 2)
        return perm;

    // Keys are read once for each row before sorting. The comparisons then run on plain data, with
    // no source evaluated and no failure of one inside stable_sort.
    std::vector<KeyColumn> cols(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        cols[k].key = keys[k];
        if (keys[k].type == ColumnDataType::Text) {
            cols[k].start.resize(n);
            cols[k].length.resize(n);
        } else {
            cols[k].numbers.resize(n);
        }
    }
    {
        ListViewSource::Reader reader(source_);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t rec = items_[i].recno;
            const bool there = reader.go(rec);
            for (KeyColumn& kc : cols) {
                const int logical = kc.key.logical;
                const std::string* o = override(rec, logical);
                const CompiledExpr& e = columns_[static_cast<size_t>(logical)]->sources()->text();
                // A record or source that cannot be read sorts as empty text, which a Number key
                // counts as 0.
                Value v = Value::character(std::string());
                if (o) {
                    v = Value::character(*o);
                } else if (there && e.valid()) {
                    try {
                        v = reader.evaluate(e);
                    } catch (const std::exception&) {
                    }
                }
                if (kc.key.type == ColumnDataType::Text) {
                    std::string t;
                    try {
                        t = textOf(v);
                    } catch (const std::exception&) {
                    }
                    kc.start[i] = static_cast<uint32_t>(kc.arena.size());
                    kc.length[i] = static_cast<uint32_t>(t.size());
                    kc.arena += t;
                } else {
                    kc.numbers[i] = sortNumber(v, kc.key.type);
                }
            }
        }
    }
    // Later keys are asked only when earlier ones tie. Descending turns the test around instead of
    // reversing the result, so equal rows keep their order in both directions.
    std::stable_sort(perm.begin(), perm.end(), [&](uint32_t a, uint32_t b) {
        for (const KeyColumn& kc : cols)
            if (const int c = kc.compare(a, b))
                return kc.key.descending ? c > 0 : c < 0;
        return false;
    });

    // perm 2, 0, 1 gives where 1, 2, 0: the row that stood first is now second.
    std::vector<uint32_t> where(n); // old row -> new row
    for (size_t i = 0; i < n; ++i)
        where[perm[i]] = static_cast<uint32_t>(i);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Item> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = items_[perm[i]];
    items_ = std::move(sorted);
    // Views may store their selection as persistent indexes on the first signal, so the list is
    // read after it and remapped before layoutChanged.
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex& i : kept)
        moved.push_back(index(static_cast<int>(where[static_cast<size_t>(i.row())]), i.column()));
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return perm;
}

// ---------------------------------------------------------------- Qt model

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int ListViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns(); }

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= columns())
        return {};
    const int row = index.row();
    const int logical = index.column();
    switch (role) {
    case Qt::DisplayRole: return toQString(text(row, logical));
    case Qt::FontRole: return list_->logicalFont(font(row, logical));
    case Qt::DecorationRole: {
        const int p = picture(row, logical);
        return p > 0 ? QVariant(list_->picture(p)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = color(row, logical, CellProperty::ForeColor);
        // An empty answer lets the view use its own colour; an invalid QColor would still count as
        // a value.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = color(row, logical, CellProperty::BackColor);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int((columns_[static_cast<size_t>(logical)]->dataType() == ColumnDataType::Number ? Qt::AlignRight
                                                                                                 : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns())
        return {};
    const ListViewColumnHeader& h = *columns_[static_cast<size_t>(section)]->header();
    switch (role) {
    case Qt::DisplayRole: return h.text();
    case Qt::ToolTipRole:
        // The list's switch comes before the column's own text, which in turn comes before the
        // list's default.
        if (!list_->headerToolTips())
            return {};
        return h.toolTipText().isEmpty() ? list_->defaultHeaderToolTip() : h.toolTipText();
    default: return {};
    }
}

} // namespace kw::rt
