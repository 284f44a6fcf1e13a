#pragma once
// The platform's list box, on which lst_base and the array list view stand.
//
// Its rows come from its row source: a global array (RowSourceType 5; a
// one-dimensional array has one column) or the table or cursor open under
// an alias (RowSourceType 2: its rows in its order and through its filter,
// fields 1 to ColumnCount). Requery() reads them again. Columns take the
// widths of ColumnWidths ("120,80,60", pixels). A row whose first column
// begins with "\" is shown greyed without the "\".
//
// ListIndex is the highlighted row (1-based, 0 none). A bound list (Control
// Source) keeps that row number in its source: a refresh reads it, a move
// by the user writes it. A move by the user also runs the change handling
// (InteractiveChange), as does code that calls InteractiveChange().
#include "runtime/ui/form_control.h"
#include "runtime/value/value.h"

#include <QString>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kw::classes {

class ListBox : public QTreeWidget, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString RowSource READ rowSource WRITE setRowSource)
    Q_PROPERTY(int RowSourceType READ rowSourceType WRITE setRowSourceType)
    Q_PROPERTY(int ColumnCount READ listColumns WRITE setListColumns)
    Q_PROPERTY(QString ColumnWidths READ columnWidths WRITE setColumnWidths)
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(int ListIndex READ listIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ listCount)
    Q_PROPERTY(kw::rt::Value Value READ value WRITE setValue)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    enum SourceType { NoSource = 0, AliasSource = 2, ArraySource = 5 };

    explicit ListBox(QWidget* parent = nullptr, const char* className = "ListBox");

    QString rowSource() const { return rowSource_; }
    void setRowSource(const QString& source);
    int rowSourceType() const noexcept { return sourceType_; }
    void setRowSourceType(int type);
    bool isCursorList() const noexcept { return sourceType_ == AliasSource; }
    int listColumns() const noexcept { return columns_; }
    void setListColumns(int n);
    QString columnWidths() const { return widths_; }
    void setColumnWidths(const QString& widths);
    QString controlSource() const { return source_; }
    void setControlSource(const QString& source) { source_ = source; }

    int listIndex() const;
    // Highlights the row (0: none) and keeps it in the source; no change
    // handling runs.
    void setListIndex(int row);
    int listCount() const;
    rt::Value value() const;
    void setValue(const rt::Value& v);

    // Reads the rows again from the row source; the highlighted row stays
    // when it still exists.
    Q_INVOKABLE void Requery();
    // The text of a cell as shown, "\" of a greyed row kept.
    Q_INVOKABLE QString List(int row, int column = 1) const;
    // The change handling: what the screen set (onChange), then the
    // interactiveChanged signal.
    Q_INVOKABLE void InteractiveChange();
    // The record a row of a cursor list shows; 0 for none.
    uint32_t recordOf(int row) const;

    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    // Rows of this many pixels (0: as the font makes them), from the next
    // read of the rows on.
    void setRowHeight(int pixels) { rowHeight_ = pixels; }

    // The rows are read when the form initialises its controls, and again
    // whenever the row source changes afterwards.
    void onInit() override;
    void onRefresh() override;

signals:
    void interactiveChanged();
    void rowDoubleClicked(int row);

protected:
    void enterEvent(QEnterEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void rowMoved();
    void fillFromArray();
    void fillFromAlias();
    void addRow(const std::vector<std::string>& cells);
    void applyWidths();
    void storeIndex(int row);

    QString rowSource_;
    int sourceType_ = ArraySource;
    int columns_ = 1;
    QString widths_;
    QString source_;
    std::vector<std::string> firstColumn_; // as the source holds it
    std::vector<uint32_t> records_;
    std::function<void()> onChange_;
    int quiet_ = 0;
    int rowHeight_ = 0;
    bool initialised_ = false;
};

} // namespace kw::classes
