#pragma once
// The grid of the class library xx, the platform's grid over the table or
// cursor open under its RecordSource alias: one row per record in the
// table's order and through its filter, one column per GridColumn, whose
// ControlSource (a field or an expression) gives each cell. The grid's
// current row is the table's record pointer: moving the cursor moves the
// pointer, and Refresh() reads the rows again and puts the cursor on the
// pointer's record (the first row when that record is not shown).
//
// A column may hold a control of its own (setControl): while a cell of the
// column is current the control stands over it and takes the focus, as the
// text box of a grid column does; a move to another row re-enters the cell
// (the control loses the focus and gains it again). Keys the control does
// not use go back to the grid (forwardKey).
//
//   grd_list   one read-only column without grid lines, row highlight,
//              scroll bars or resizing, rows 17 pixels high, no tab stop
#include "runtime/ui/form_control.h"

#include <QPointer>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace kw::rt {
class BrowseModel;
class WorkArea;
} // namespace kw::rt

namespace kw::classes {

class grd_base;
class GridHeaderModel;

class GridHeader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit GridHeader(QObject* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

signals:
    void captionChanged();

private:
    QString caption_;
};

class GridColumn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(int Width READ columnWidth WRITE setColumnWidth)
    Q_PROPERTY(QObject* CurrentControl READ currentControl)

public:
    GridColumn(grd_base* grid, QWidget* viewport, const QString& name);

    QString controlSource() const { return source_; }
    void setControlSource(const QString& source);
    int columnWidth() const;
    void setColumnWidth(int width);
    GridHeader* header() const { return header_; }
    // The column's control, placed in the column; it fills the current cell.
    void setControl(QWidget* control);
    QWidget* control() const { return control_; }
    QObject* currentControl() const { return control_; }
    grd_base* grid() const { return grid_; }
    // 1-based position.
    int position() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    grd_base* grid_;
    QString source_;
    GridHeader* header_;
    QPointer<QWidget> control_;
};

class grd_base : public QTableView, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString RecordSource READ recordSource WRITE setRecordSource)
    Q_PROPERTY(int ColumnCount READ gridColumns)
    Q_PROPERTY(int ActiveColumn READ activeColumn)
    Q_PROPERTY(int ActiveRow READ activeRow)
    Q_PROPERTY(int RowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(bool GridLines READ showGrid WRITE setShowGrid)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit grd_base(QWidget* parent = nullptr, const char* className = "grd_base");
    ~grd_base() override;

    QString recordSource() const { return recordSource_; }
    void setRecordSource(const QString& alias);
    // The work area of the record source; 0 while it is not open.
    int workArea() const;

    // Adds a column (named Column<n>) showing the source.
    GridColumn* addColumn(const QString& controlSource, const QString& caption = {});
    // 1-based; nullptr outside.
    GridColumn* column(int position) const;
    int gridColumns() const { return static_cast<int>(columns_.size()); }

    // Where the cursor stands, 1-based; 0 when it stands nowhere.
    int activeColumn() const;
    int activeRow() const;
    int rowCount() const;
    uint32_t recordAt(int row) const; // 1-based
    int rowOf(uint32_t record) const; // 0 when not shown
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int pixels);

    Q_INVOKABLE void Refresh();
    // Puts the cursor on the cell (the record pointer follows).
    Q_INVOKABLE void ActivateCell(int row, int column);
    Q_INVOKABLE void SetFocus();

    // A key a column's control gives back for the grid to move its cursor.
    void forwardKey(QKeyEvent* e);

    void onRefresh() override { Refresh(); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class GridColumn;
    void columnsChanged();
    void build();
    void placeControls(bool focusControl);
    // A new row re-enters the cell: its control loses the focus and gains it.
    void reenter(GridColumn* holder);
    void captionsChanged();
    rt::WorkArea* area() const;

    QString recordSource_;
    std::vector<GridColumn*> columns_;
    rt::BrowseModel* model_ = nullptr;
    GridHeaderModel* headers_ = nullptr;
    bool dirty_ = true;
    int rowHeight_ = 20;
    int quiet_ = 0;
};

class grd_list : public grd_base {
    Q_OBJECT

public:
    explicit grd_list(QWidget* parent = nullptr, const char* className = "grd_list");
};

} // namespace kw::classes
