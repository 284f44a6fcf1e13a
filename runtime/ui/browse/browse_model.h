#pragma once
// The browse grid's model: the rows of a work area in its order and through
// its filter, and what each row shows. The rows are read by moving the
// area's pointer to them and back, so calculated columns and row colours
// see their row as the rules do; what a row shows is kept until the table
// is written to or the grid refreshes.
#include "runtime/expr/evaluator.h"
#include "runtime/table/field.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kw::rt {

class WorkArea;
class WorkAreas;
struct LangSettings;

class BrowseModel final : public QAbstractTableModel {
public:
    struct Column {
        QString header;
        int field = -1;    // field index in the table, or -1 for a calculated column
        FieldDef def;      // the field (a calculated column: type ' ')
        CompiledExpr expr; // a calculated or related column
        bool alignRight = false;
    };

    BrowseModel(WorkAreas& areas, int area, const LangSettings& settings, QObject* parent = nullptr);

    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const noexcept { return columns_; }
    // Colour expressions evaluated on each row (a colour number); invalid: none.
    void setRowColours(CompiledExpr back, CompiledExpr fore);

    // Reads the row list again, keeping the area's pointer where it was.
    void reload();
    // The table's rows, order or filter changed since the last reload.
    bool rowsStale() const;
    // What the rows show is read again once the table was written to (or
    // always when forced); the view is told.
    void refreshShown(bool force = false);

    int rows() const noexcept { return static_cast<int>(recnos_.size()); }
    uint32_t recno(int row) const { return recnos_.at(static_cast<size_t>(row)); }
    int rowOf(uint32_t recno) const; // -1 when the row is not shown

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Shown {
        bool valid = false;
        std::vector<QString> texts;
        QColor back, fore;
    };
    WorkArea& area() const;
    void fill(int firstRow) const; // reads a run of rows from firstRow on
    uint64_t tableStamp() const;

    WorkAreas& areas_;
    int area_;
    const LangSettings& settings_;
    std::vector<Column> columns_;
    CompiledExpr back_, fore_;
    std::vector<uint32_t> recnos_;
    std::vector<int> rowOfRecno_; // by record number; -1 when not shown
    mutable std::vector<Shown> shown_;
    mutable uint64_t shownStamp_ = 0;

    // What the row list was read from.
    uint64_t layout_ = 0;
    uint32_t reccount_ = 0;
    std::string filter_, order_;
};

// Keeps an area's pointer (and the selected area) across a walk over its
// rows, and puts it back.
class PointerKeeper {
public:
    PointerKeeper(WorkAreas& areas, int area);
    ~PointerKeeper();
    PointerKeeper(const PointerKeeper&) = delete;
    PointerKeeper& operator=(const PointerKeeper&) = delete;

private:
    WorkAreas& areas_;
    int area_;
    int selected_;
    uint32_t recno_;
    bool eof_, found_;
};

} // namespace kw::rt
