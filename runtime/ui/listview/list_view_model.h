#pragma once
// The list view's model: one entry per row holding the record number and
// the style number of the row's cells (8 bytes), in the order shown. Cell
// texts are evaluated from the columns' text sources only for the rows that
// are painted, and kept for a few hundred rows at a time.
#include "runtime/ui/listview/list_view_column.h"
#include "runtime/ui/listview/list_view_source.h"
#include "runtime/ui/listview/list_view_styles.h"

#include <QAbstractTableModel>
#include <QColor>

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kw::rt {

class ListView;

// What the painter needs of one cell.
struct CellLook {
    std::string text;
    int font = 1;
    int picture = 0;
    int contentType = kContentTextAndPicture;
    bool rightAligned = false;
    QColor fore; // invalid: the palette's
    QColor back;
    QColor selectedFore;
    QColor selectedBack;
};

struct SortKey {
    int logical = 0;
    bool descending = false;
    ColumnDataType type = ColumnDataType::Text;
};

class ListViewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListViewModel(ListView* list);

    ListViewSource& source() noexcept { return source_; }

    // --- columns (logical order)
    void addColumns(const std::vector<ListViewColumn*>& columns);
    ListViewColumn* columnAt(int logical) const;
    int columns() const noexcept { return static_cast<int>(columns_.size()); }

    // --- rows (0-based here)
    int rows() const noexcept { return static_cast<int>(items_.size()); }
    uint32_t recno(int row) const { return items_[static_cast<size_t>(row)].recno; }
    // The row showing the record, -1 when none does.
    int rowOfRecord(uint32_t recno) const;
    // Replaces the rows; every cell goes back to its column's defaults.
    void setRows(const std::vector<uint32_t>& records);

    // --- cells
    const std::string& text(int row, int logical) const;
    CellLook look(int row, int logical) const;
    // Picture and font with the column's default applied.
    int picture(int row, int logical) const;
    int font(int row, int logical) const;
    QColor color(int row, int logical, CellProperty which) const;
    void setText(int row, int logical, std::string text);
    void setProperty(int row, int logical, CellProperty p, int32_t value);
    void fillTexts(int logical, const std::vector<std::string>& texts);
    void fill(int logical, CellProperty p, const std::vector<int32_t>& values);

    // Walks the column's cell texts of every row, in row order, without
    // keeping them.
    void scanTexts(int logical, const std::function<void(int row, const std::string& text)>& f);
    // One cell's text read afresh; for walks that jump between rows.
    std::string readText(ListViewSource::Reader& reader, int row, int logical) const;

    // Stable sort by up to five keys; answers the order applied (new row i
    // holds the row that stood at perm[i]).
    std::vector<uint32_t> sortRows(const std::vector<SortKey>& keys);

    // While locked, cell changes do not repaint; unlocking repaints once.
    void setLocked(bool locked);
    // The sources or the data changed: texts are read again when painted.
    void forgetTexts();
    // Repaint the cells of one column.
    void columnLookChanged(int logical);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Item {
        uint32_t recno;
        uint32_t style;
    };
    struct RowTexts {
        std::vector<std::string> texts;
        std::vector<int32_t> fore;
        std::vector<int32_t> back;
    };

    const RowTexts& rowTexts(int row) const;
    void readRow(ListViewSource::Reader& reader, uint32_t recno, RowTexts& out) const;
    const std::string* override(uint32_t recno, int logical) const;
    void cellsChanged(int firstRow, int lastRow, int firstLogical, int lastLogical);
    void copiedOut();

    ListView* list_;
    ListViewSource source_;
    std::vector<ListViewColumn*> columns_;
    std::vector<Item> items_;
    CellStyles styles_;
    std::unordered_map<uint64_t, std::string> overrides_; // (recno, column) -> text set by program
    mutable std::unordered_map<uint32_t, RowTexts> cache_;
    mutable std::deque<uint32_t> cacheOrder_;
    bool locked_ = false;
    bool changedWhileLocked_ = false;
};

} // namespace kw::rt
