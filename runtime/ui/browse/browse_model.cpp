/*
 * Serves a work area's rows to a table view from a list of record numbers and a cache of texts and
 * colours filled on demand. reload() walks the area once to build the list; data() calls fill()
 * for a row whose cache entry is invalid, and that moves the area's pointer under a PointerKeeper.
 * Two checks tell what is out of date: rowsStale() for the list, which needs a reload(), and the
 * stamp in refreshShown() for the cached values alone.
 */
#include "runtime/ui/browse/browse_model.h"

#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_values.h"
#include "runtime/value/codepage.h"

namespace kw::rt {

namespace {

// Rows read in one visit: about a screenful, so a paint moves the pointer
// once per run rather than once per row.
constexpr int kFillRun = 48;

QColor colourOf(const Value& v)
{
    if (!v.isNumber())
        return {};
    const double d = v.number();
    // Written as a negated range so that a NaN fails too. The lowest byte is red: 255 gives pure
    // red, 16711680 (0xFF0000) pure blue.
    if (!(d >= 0 && d <= 0xFFFFFF))
        return {};
    const auto n = static_cast<uint32_t>(d);
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

} // namespace

PointerKeeper::PointerKeeper(WorkAreas& areas, int area) : areas_(areas), area_(area), selected_(areas.selected())
{
    WorkArea& a = areas.at(area);
    recno_ = a.recno();
    eof_ = a.eof();
    found_ = a.found();
}

// The area may have been closed or have lost rows since, so it is looked up again and the record
// number checked against the present count. Nothing may leave a destructor as an exception, hence
// the catch of everything.
PointerKeeper::~PointerKeeper()
{
    try {
        if (WorkArea* a = areas_.find(area_)) {
            if (eof_) {
                if (!a->eof())
                    a->goEof();
            } else if (a->eof() || a->recno() != recno_) {
                if (recno_ >= 1 && recno_ <= a->reccount())
                    a->go(recno_);
            }
            a->setFound(found_);
        }
        areas_.select(selected_);
    } catch (...) {
        // Putting the pointer back is best effort: the row may be gone.
    }
}

BrowseModel::BrowseModel(WorkAreas& areas, int area, const LangSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), areas_(areas), area_(area), settings_(settings)
{
}

WorkArea& BrowseModel::area() const { return areas_.at(area_); }

// The layout stamp sits above bit 40 and the change count below: stamp 3 and count 5 give (3 <<
// 40) ^ 5. The area must be in use, as refreshShown() checks first.
uint64_t BrowseModel::tableStamp() const
{
    // The layout stamp changes when a table is opened or closed anywhere, the
    // change count with every write to this one.
    return (areas_.layoutStamp() << 40) ^ area().table().changeCount();
}

void BrowseModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    // data() indexes a row's texts by column, so texts read for the old columns must not outlive
    // them.
    for (Shown& s : shown_)
        s.valid = false;
    endResetModel();
}

void BrowseModel::setRowColours(CompiledExpr back, CompiledExpr fore)
{
    back_ = std::move(back);
    fore_ = std::move(fore);
    // Forced, since new colour expressions leave the table's stamp as it was.
    refreshShown(true);
}

void BrowseModel::reload()
{
    WorkArea& a = area();
    // Collected before the reset begins: if the walk throws, the old list stays whole and the view
    // is not left inside a reset.
    std::vector<uint32_t> recnos;
    {
        PointerKeeper keep(areas_, area_);
        for (a.goTop(); !a.eof(); a.skip(1))
            recnos.push_back(a.recno());
    }
    beginResetModel();
    recnos_ = std::move(recnos);
    // Indexed directly by record number, with slot 0 unused. Rows holding records 4 and 2 give
    // rowOfRecno_[4] = 0 and rowOfRecno_[2] = 1; the rest stay -1.
    rowOfRecno_.assign(a.reccount() + 2, -1);
    for (size_t i = 0; i < recnos_.size(); ++i)
        rowOfRecno_[recnos_[i]] = static_cast<int>(i);
    shown_.assign(recnos_.size(), Shown{});
    shownStamp_ = tableStamp();
    layout_ = areas_.layoutStamp();
    reccount_ = a.reccount();
    filter_ = a.filterText();
    order_ = a.order();
    endResetModel();
}

// A closed area counts as stale. Plain writes to fields are not looked for here; refreshShown()
// picks those up.
bool BrowseModel::rowsStale() const
{
    const WorkArea* a = areas_.find(area_);
    if (!a)
        return true;
    return layout_ != areas_.layoutStamp() || reccount_ != a->reccount() || order_ != a->order() ||
           filter_ != a->filterText();
}

void BrowseModel::refreshShown(bool force)
{
    if (!areas_.used(area_))
        return;
    const uint64_t stamp = tableStamp();
    if (!force && stamp == shownStamp_)
        return;
    shownStamp_ = stamp;
    // Nothing is read here: the rows are only marked, and the view's next data() calls fill those
    // it paints.
    for (Shown& s : shown_)
        s.valid = false;
    if (!recnos_.empty() && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows() - 1, columnCount() - 1));
}

int BrowseModel::rowOf(uint32_t recno) const { return recno < rowOfRecno_.size() ? rowOfRecno_[recno] : -1; }

int BrowseModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int BrowseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

void BrowseModel::fill(int first) const
{
    if (!areas_.used(area_))
        return;
    WorkArea& a = area();
    PointerKeeper keep(areas_, area_);
    // With 120 rows and first at 100 the run stops at 120, not 148.
    const int last = std::min(rows(), first + kFillRun);
    for (int r = first; r < last; ++r) {
        Shown& s = shown_[static_cast<size_t>(r)];
        if (s.valid)
            continue;
        const uint32_t n = recnos_[static_cast<size_t>(r)];
        if (n > a.reccount())
            continue; // gone since the last reload; the next one drops it
        a.go(n);
        s.texts.clear();
        s.texts.reserve(columns_.size());
        for (const Column& c : columns_) {
            try {
                const Value v = c.field >= 0 ? a.value(c.field) : a.evaluate(c.expr);
                s.texts.push_back(toQString(cellText(v, c.field >= 0 ? &c.def : nullptr, settings_)));
            } catch (const RuntimeError&) {
                // Each column must add exactly one text, even a failed one, or the later texts
                // would shift under the wrong headers.
                s.texts.push_back(QStringLiteral("?")); // an expression that cannot be read here
            }
        }
        s.back = s.fore = QColor();
        try {
            if (back_.valid())
                s.back = colourOf(a.evaluate(back_));
            if (fore_.valid())
                s.fore = colourOf(a.evaluate(fore_));
        } catch (const RuntimeError&) {
            // no colour for this row
        }
        s.valid = true;
    }
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= columnCount())
        return {};
    const auto col = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        Shown& s = shown_[static_cast<size_t>(index.row())];
        // The reference stays good across fill(), which changes entries but never resizes shown_.
        // A row that could not be read stays invalid and shows empty.
        if (!s.valid)
            fill(index.row());
        return s.valid ? s.texts[col] : QString();
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        Shown& s = shown_[static_cast<size_t>(index.row())];
        if (!s.valid)
            fill(index.row());
        const QColor& c = role == Qt::BackgroundRole ? s.back : s.fore;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (columns_[col].alignRight ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return columns_[static_cast<size_t>(section)].header;
}

Qt::ItemFlags BrowseModel::flags(const QModelIndex& index) const
{
    // Without the editable flag the view opens no editor of its own; typing goes through the
    // grid's editor and its rules.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace kw::rt
