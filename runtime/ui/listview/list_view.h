#pragma once
// ListView: the runtime's list-view control, a report list of many rows
// bound to a table or cursor (its control source) with data-driven columns.
//
// Rows and columns are 1-based positions as the user sees them; moving a
// column changes the positions of the columns it passes. Each row stands
// for one record of the control source; cell texts come from each column's
// text source, evaluated against the record only while the row is painted
// (or sorted, searched, measured). requery() reads which records to show.
//
// Every event (list_view_event.h) is emitted as eventRaised() and is also
// delivered by name: when the event handler (the list itself unless one is
// set) has a method of the event's name, it is called through the object
// bridge with the event's arguments, so handlers written in code kept in
// data and C++ subclasses alike receive them.
//
// Stored code reaches the list through the object bridge: its properties
// below, "Columns" (Count, Item(index or name), Add(n), and each column as
// a child named by the column's name), "Rows" (Count), and the invokable
// methods.
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/listview/list_view_column.h"
#include "runtime/ui/listview/list_view_event.h"
#include "runtime/ui/listview/list_view_styles.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class ListViewDelegate;
class ListViewHeader;
class ListViewModel;
class ListViewSearch;
class ListViewTable;
class WorkAreas;

class ListViewColumns : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    explicit ListViewColumns(ListView* list);
    int count() const;
    // A position (1-based) or a name; nullptr when there is no such column.
    Q_INVOKABLE kw::rt::ListViewColumn* Item(const QVariant& indexOrName) const;
    Q_INVOKABLE void Add(int count);

private:
    ListView* list_;
};

class ListViewRows : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    explicit ListViewRows(ListView* list);
    int count() const;

private:
    ListView* list_;
};

class ListView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(int RowCount READ rowCount)
    Q_PROPERTY(int ColumnCount READ columnCount)
    Q_PROPERTY(int HighlightedRow READ highlightedRow WRITE setHighlightedRow)
    Q_PROPERTY(int KeyPressColumn READ keyPressColumn WRITE setKeyPressColumn)
    Q_PROPERTY(bool IncrementalSearch READ incrementalSearch WRITE setIncrementalSearch)
    Q_PROPERTY(int IncrementalSearchTimeout READ incrementalSearchTimeout WRITE setIncrementalSearchTimeout)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(QString EmptyText READ emptyText WRITE setEmptyText)
    Q_PROPERTY(int HeaderHeight READ headerHeight WRITE setHeaderHeight)
    Q_PROPERTY(int RowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(bool ColumnsMovable READ columnsMovable WRITE setColumnsMovable)
    Q_PROPERTY(bool HeaderHotTracking READ headerHotTracking WRITE setHeaderHotTracking)
    Q_PROPERTY(bool HeaderToolTips READ headerToolTips WRITE setHeaderToolTips)
    Q_PROPERTY(QString DefaultHeaderToolTip READ defaultHeaderToolTip WRITE setDefaultHeaderToolTip)
    Q_PROPERTY(bool GridLines READ gridLines WRITE setGridLines)
    Q_PROPERTY(QColor GridLineColor READ gridLineColor WRITE setGridLineColor)
    Q_PROPERTY(int GridLineWidth READ gridLineWidth WRITE setGridLineWidth)

public:
    static constexpr int kPictureSlots = 4;
    static constexpr int kCheckedPicture = 3;
    static constexpr int kUncheckedPicture = 4;
    static constexpr int kMaxSortKeys = 5;

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // --- data
    // The work areas the control source is looked up in; the program's
    // unless set. They must outlive the list.
    void setWorkAreas(WorkAreas* areas);
    QString controlSource() const;
    void setControlSource(const QString& alias);
    // Reads the rows again from the control source: the records its area
    // shows now, in its order, through its filter. The highlighted record
    // stays highlighted and in its place on the screen while it is still
    // among the rows; every cell goes back to its column's defaults. Alias
    // not found (13) when the control source is not open.
    Q_INVOKABLE void requery();
    Q_INVOKABLE void clearRows();
    int rowCount() const;
    // The record a row shows.
    Q_INVOKABLE int recordNumber(int row) const;

    // --- columns
    Q_INVOKABLE void addColumns(int count);
    int columnCount() const;
    // By position; nullptr outside 1 to the column count.
    ListViewColumn* column(int position) const;
    // By name without regard to case; nullptr when there is none.
    ListViewColumn* columnNamed(std::string_view name) const;
    Q_INVOKABLE int columnPosition(const QString& name) const; // 0 when there is none
    ListViewColumns* columns() const noexcept { return columns_; }

    // --- cells. Out of range rows and columns are invalid arguments (11).
    std::string cellText(int row, int column) const;
    // What the cell shows: its own setting, else its column's.
    Value cellProperty(int row, int column, CellProperty p) const;
    void setCellProperty(int row, int column, CellProperty p, const Value& v);
    // values[i] goes to row i + 1, in the order shown now; values beyond
    // the last row are ignored and rows beyond the last value keep theirs.
    void fillColumn(int column, CellProperty p, const std::vector<Value>& values);
    void fillColumn(int column, CellProperty p, const Value& everyRow);
    // The same by property name ("BackColor"); a fill takes an array (one
    // element a row) or one value for every row.
    Q_INVOKABLE kw::rt::Value cell(int row, int column, const QString& property) const;
    Q_INVOKABLE void setCell(int row, int column, const QString& property, const kw::rt::Value& v);
    Q_INVOKABLE void fillColumn(int column, const QString& property, const kw::rt::Value& values);
    // A cell is a check box when it shows the checked or unchecked picture.
    Q_INVOKABLE bool isCheckBox(int row, int column) const;
    Q_INVOKABLE bool isChecked(int row, int column) const;
    Q_INVOKABLE void setChecked(int row, int column, bool checked);
    // Every row's cell of the column.
    Q_INVOKABLE void setAllChecked(int column, bool checked);
    // Pixels the widest content (text and picture) of the column's cells
    // takes, over every row, not only the rows shown; the cell's padding is
    // not counted.
    Q_INVOKABLE int widestCellWidth(int column);
    // Walks one column's cell texts, row by row (1-based) in the order
    // shown, reading only that column: a pass over many rows that needs
    // one column's texts.
    void scanColumnTexts(int column, const std::function<void(int row, const std::string& text)>& f) const;

    // --- sorting and searching
    // Up to five signed column positions, the first the major key; a
    // negative position sorts that key descending. Stable: rows equal in
    // every key keep their order. Texts sort by their bytes, numbers
    // ("N" columns) by value, dates ("D" columns) by date.
    void sort(const std::vector<int>& keys);
    Q_INVOKABLE void sortBy(int key1, int key2 = 0, int key3 = 0, int key4 = 0, int key5 = 0);
    // The column typed characters search in; 0 (the default) stands for
    // whichever column is first. It follows its column when columns move.
    int keyPressColumn() const;
    void setKeyPressColumn(int position);
    bool incrementalSearch() const noexcept { return searchOn_; }
    void setIncrementalSearch(bool on);
    int incrementalSearchTimeout() const noexcept { return searchTimeout_; }
    void setIncrementalSearchTimeout(int ms);
    // The first row at or after `fromRow` (wrapping round) whose text in the
    // key-press column starts with the prefix, without regard to case; 0
    // when none does.
    int findRow(std::string_view prefix, int fromRow = 1);

    // --- pictures and fonts
    // Slots 1 to 4; a cell or header shows a slot by its picture index.
    void setPicture(int slot, const QPixmap& picture);
    Q_INVOKABLE bool loadPicture(int slot, const QString& path);
    QPixmap picture(int slot) const;
    // The 96 logical fonts, the standard ones unless replaced.
    void setLogicalFont(int index, const QFont& font);
    QFont logicalFont(int index) const;

    // --- highlight and scrolling
    int highlightedRow() const; // 0: none
    void setHighlightedRow(int row);
    Q_INVOKABLE void ensureRowVisible(int row);
    Q_INVOKABLE int topRow() const; // the first row shown, 0 when there are none

    // --- look
    bool locked() const noexcept { return locked_; }
    // While locked the list does not repaint; unlocking shows every change
    // made meanwhile at once.
    void setLocked(bool locked);
    const QString& emptyText() const noexcept { return emptyText_; }
    void setEmptyText(const QString& text);
    int headerHeight() const noexcept { return headerHeight_; }
    void setHeaderHeight(int pixels);
    int rowHeight() const noexcept { return rowHeight_; }
    void setRowHeight(int pixels);
    bool columnsMovable() const;
    void setColumnsMovable(bool on);
    bool headerHotTracking() const noexcept { return hotTracking_; }
    void setHeaderHotTracking(bool on);
    bool headerToolTips() const noexcept { return headerToolTips_; }
    void setHeaderToolTips(bool on) { headerToolTips_ = on; }
    const QString& defaultHeaderToolTip() const noexcept { return defaultToolTip_; }
    void setDefaultHeaderToolTip(const QString& text) { defaultToolTip_ = text; }
    bool gridLines() const noexcept { return gridLines_; }
    void setGridLines(bool on);
    const QColor& gridLineColor() const noexcept { return gridColor_; }
    void setGridLineColor(const QColor& c);
    int gridLineWidth() const noexcept { return gridWidth_; }
    void setGridLineWidth(int pixels);

    // --- events
    // Where events are delivered by name; nullptr: the list itself.
    void setEventHandler(QObject* handler)
    {
        handler_ = handler;
        handlerSet_ = handler != nullptr;
    }
    // Raises OnSetCursorStyle again for the cell under the mouse, with the
    // style given.
    Q_INVOKABLE void refreshCursorStyle(int style);

signals:
    void eventRaised(const kw::rt::ListViewEvent& event);

private:
    friend class ListViewColumn;
    friend class ListViewTable;
    friend class ListViewHeader;

    int logicalAt(int position) const; // -1 outside
    int firstShownLogical() const;     // -1 without columns
    int keyLogical() const;
    void typeAhead(const QString& text);
    int positionOf(int logical) const;
    int checkedRow(int row) const; // 0-based; throws for a bad row
    int checkedLogical(int column) const;
    void raise(const ListViewEvent& e);
    void rowChanged(int row);

    // For the columns.
    int columnIndex(const ListViewColumn* c) const;
    void moveColumn(ListViewColumn* c, int position);
    int columnWidth(const ListViewColumn* c) const;
    void setColumnWidth(ListViewColumn* c, int width);
    void setColumnResizable(ListViewColumn* c, bool on);
    void setColumnVisible(ListViewColumn* c, bool on, int width);
    void columnChanged(ListViewColumn* c, ListViewColumn::Change what);
    int fitWidth(int logical);

    // Header signals that are the user's doing.
    void sectionResized(int logical, int width);
    void sectionMoved(int oldVisual, int newVisual);

    ListViewModel* model_;
    ListViewTable* view_;
    ListViewHeader* header_;
    ListViewDelegate* delegate_;
    ListViewColumns* columns_;
    ListViewRows* rows_;
    std::unique_ptr<ListViewSearch> search_;
    std::vector<ListViewColumn*> allColumns_; // logical order
    std::array<QPixmap, kPictureSlots> pictures_;
    std::array<QFont, 96> fonts_;
    QPointer<QObject> handler_;
    bool handlerSet_ = false;
    bool dying_ = false;
    QPointer<ListViewColumn> keyColumn_;
    bool searchOn_ = true;
    int searchTimeout_ = 1200;
    bool locked_ = false;
    QString emptyText_ = QStringLiteral("No Items...");
    int headerHeight_ = 22;
    int rowHeight_ = 22;
    bool hotTracking_ = false;
    bool headerToolTips_ = false;
    QString defaultToolTip_;
    bool gridLines_ = false;
    QColor gridColor_ = QColor(225, 225, 255);
    int gridWidth_ = 1;
    int quiet_ = 0;         // header changes made here are no user's events
    int rowEventsHeld_ = 0; // row changes while re-reading are told once at the end
};

} // namespace kw::rt
