#pragma once
// The list view's table: rows selected whole, one at a time, scrolled a row
// at a time; mouse and keys turned into the list's item events; horizontal
// grid lines (also below the last row) and the empty-list text painted over
// the cells.
#include <QModelIndex>
#include <QTableView>

namespace kw::rt {

class ListView;
class ListViewDelegate;
enum class ListViewEventKind;

class ListViewTable : public QTableView {
    Q_OBJECT

public:
    ListViewTable(ListView* list, ListViewDelegate* delegate);

    // Scroll ranges follow the rows now, not once the event loop has run.
    void syncGeometry() { updateGeometries(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class ListView;
    // Raises an item event for the cell under p (row and column 0 when none).
    void raiseItem(ListViewEventKind kind, const QPoint& p);
    void raiseCursorStyle(const QPoint& p, int style);
    void raiseKeyClick(ListViewEventKind kind);

    ListView* list_;
    ListViewDelegate* delegate_;
    QPersistentModelIndex pressed_;
    bool pressedSomewhere_ = false;
    bool afterDoubleClick_ = false;
};

} // namespace kw::rt
